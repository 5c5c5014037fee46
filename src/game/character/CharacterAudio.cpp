/*
 * Plays a given clip, or a random one from a list, through the figure's AudioPlay; without a
 * player the request is dropped.
 */
#include "game/character/CharacterAudio.h"

#include "game/engine/AudioPlay.h"
#include "runtime/core/Random.h"

namespace ragshot {

void CharacterAudio::Awake() {
  if (!_audioPlay) _audioPlay = GetComponent<engine::AudioPlay>();
}

void CharacterAudio::PlaySound(const std::vector<rt::AudioClipPtr>& audioClips) {
  // The pick below needs at least one element to index.
  if (audioClips.empty()) return;
  PlaySound(
      audioClips[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(audioClips.size())))]);
}

void CharacterAudio::PlaySound(const rt::AudioClipPtr& audioClip) {
  if (!audioClip) return;
  if (engine::AudioPlay* player = _audioPlay.get()) player->Play(audioClip);
}

}  // namespace ragshot
