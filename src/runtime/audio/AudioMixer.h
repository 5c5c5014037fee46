#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace ragshot::rt {

struct VoiceParams {
  float volume = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  bool mute = false;
};

// The voice list and the sum of its voices into interleaved float frames. The sum is scaled
// down by a fixed headroom and goes through a peak limiter, so however many sounds stack up
// the output stays under its ceiling and never clips. Voices are read with cubic
// interpolation. Not thread-safe by itself: the audio system guards it with its lock.
// Copyable, so a snapshot can be rendered offline while the device keeps playing.
class AudioMixer {
 public:
  static constexpr float kHeadroom = 0.708f;  // -3 dB under the plain sum
  static constexpr float kCeiling = 0.891f;   // -1 dBFS: the limiter's ceiling
  static constexpr float kRelease = 0.15f;    // seconds for the limiter to let go

  explicit AudioMixer(int frequency = 44100, int channels = 2);

  void Start(uint32_t id, AudioClipPtr clip, const VoiceParams& params);
  void SetParams(uint32_t id, const VoiceParams& params);
  void Stop(uint32_t id);
  void StopAll() { voices_.clear(); }
  void SetMasterVolume(float v) { master_ = v < 0 ? 0 : v; }

  // Overwrites `frames` frames of `out` with the mix and moves every voice on.
  void Mix(float* out, int frames);
  // Moves the voices on by `frames` without producing sound (no device).
  void Skip(int64_t frames);
  // Swaps each voice's clip for `convert(clip)` (the same sound at another rate), keeping its
  // place in the sound.
  template <class F>
  void ReplaceClips(F&& convert) {
    for (Voice& v : voices_) {
      AudioClipPtr c = convert(v.clip);
      if (!c || c == v.clip) continue;
      v.position *= static_cast<double>(c->frequency()) / v.clip->frequency();
      v.clip = std::move(c);
    }
  }

  int frequency() const { return frequency_; }
  int channels() const { return channels_; }
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    uint32_t id;
    AudioClipPtr clip;
    VoiceParams params;
    double position = 0;  // in clip frames
  };
  // Advances one voice's position; false when a non-looping voice is over.
  bool Advance(Voice& v, double frames) const;

  int frequency_;
  int channels_;
  float master_ = 1.0f;
  float envelope_ = 0;  // the limiter's peak follower
  float releaseCoeff_ = 0;
  std::vector<Voice> voices_;
};

}  // namespace ragshot::rt
