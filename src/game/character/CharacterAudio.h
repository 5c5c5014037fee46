#pragma once

#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine {
class AudioPlay;
}

namespace ragshot {

// A figure's hit, death and shoot sounds, played through the figure's sound player (which plays
// only while the sound setting is on).
class CharacterAudio : public rt::Component {
 public:
  // Takes the sound player on the same object when none is set.
  void Awake() override;

  // One clip picked uniformly; nothing for an empty list.
  void PlaySound(const std::vector<rt::AudioClipPtr>& audioClips);
  // Nothing when the clip is not set.
  void PlaySound(const rt::AudioClipPtr& audioClip);
  void PlayHitSound() { PlaySound(_hitSounds); }
  void PlayDeathSound() { PlaySound(_deathSounds); }
  void PlayShootSound() { PlaySound(_shootSound); }

  rt::Ref<engine::AudioPlay> _audioPlay;
  std::vector<rt::AudioClipPtr> _hitSounds;
  std::vector<rt::AudioClipPtr> _deathSounds;
  std::vector<rt::AudioClipPtr> _shootSound;
};

}  // namespace ragshot
