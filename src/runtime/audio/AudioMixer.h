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

// The voice list and the sum of its voices into interleaved float frames. Not thread-safe by
// itself: the audio system guards it with its lock. Copyable, so a snapshot can be rendered
// offline while the device keeps playing.
class AudioMixer {
 public:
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
  std::vector<Voice> voices_;
};

}  // namespace ragshot::rt
