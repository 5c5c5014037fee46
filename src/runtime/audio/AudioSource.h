#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

// Plays clips from a GameObject. Sound is 2D: the object's position does not matter.
// Disabling or destroying the source stops everything it plays.
class AudioSource : public Clonable<AudioSource> {
 public:
  AudioSource() = default;
  // A copy takes the settings, not what the original is playing.
  AudioSource(const AudioSource& o)
      : Clonable<AudioSource>(o),
        clip_(o.clip_),
        volume_(o.volume_),
        pitch_(o.pitch_),
        loop_(o.loop_),
        playOnAwake_(o.playOnAwake_),
        mute_(o.mute_) {}

  const AudioClipPtr& clip() const { return clip_; }
  // A new clip stops the one playing.
  void SetClip(AudioClipPtr clip);
  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  bool loop() const { return loop_; }
  void SetLoop(bool loop);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool playOnAwake() const { return playOnAwake_; }
  void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

  // Plays the clip from its start (restarting it if it plays).
  void Play();
  // Stops the clip and every one-shot of this source.
  void Stop();
  // The clip started by Play() is still sounding (one-shots do not count).
  bool isPlaying() const;
  // Seconds into the playing clip.
  float time() const;
  // Plays `clip` once over whatever plays, at volume() x volumeScale.
  void PlayOneShot(AudioClipPtr clip, float volumeScale = 1.0f);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  VoiceParams Params(float scale, bool loop) const {
    return {volume_ * scale, pitch_, loop, mute_};
  }
  void PushParams();

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = true;
  bool mute_ = false;
  uint32_t voice_ = 0;
  std::vector<std::pair<uint32_t, float>> oneShots_;  // voice, volume scale
};

// Where 2D sound is heard from; kept so scenes can carry one. Sound does not depend on it.
class AudioListener : public Clonable<AudioListener> {};

}  // namespace ragshot::rt
