#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/audio/AudioMixer.h"

namespace ragshot::rt {

class AudioDevice;

// Plays the voices of every audio source. The mixer runs on the device's thread behind a
// lock; the game thread only queues commands. Whether a voice is playing is tracked on the
// game thread in real time, so game logic behaves the same with or without a sound card.
class AudioSystem : public Subsystem {
 public:
  enum class DeviceMode {
    Auto,  // a device unless the run is headless
    Open,
    None,
  };
  static constexpr int kFrequency = 44100;
  static constexpr int kChannels = 2;

  explicit AudioSystem(DeviceMode mode = DeviceMode::Auto);
  ~AudioSystem() override;

  // The running engine's audio system, installed on first use.
  static AudioSystem& Instance();
  // Null when none is installed (teardown paths must not install one).
  static AudioSystem* TryInstance();

  uint32_t StartVoice(AudioClipPtr clip, const VoiceParams& params);
  void SetVoiceParams(uint32_t id, const VoiceParams& params);
  void StopVoice(uint32_t id);
  void StopAll();
  bool IsVoicePlaying(uint32_t id) const { return voices_.count(id) > 0; }
  // Seconds into the voice's clip; 0 when it is not playing.
  float VoiceTime(uint32_t id) const;
  size_t playingVoiceCount() const { return voices_.size(); }

  float masterVolume() const { return master_; }
  void SetMasterVolume(float volume);
  bool deviceOpen() const { return device_ != nullptr; }

  // Mixes the next `seconds` of what is playing into a 16-bit stereo WAV, without disturbing
  // the device; false when the file cannot be written.
  bool RenderToWav(const std::string& path, float seconds) const;
  // The same mix as interleaved stereo floats.
  std::vector<float> RenderOffline(float seconds) const;

  // Records everything the mixer plays from now on (with or without a device; without one the
  // mix follows the game's clock) until StopCapture, which writes it to `path` as a 16-bit WAV
  // and logs its length, peak and clamped samples.
  void StartCapture(const std::string& path);
  bool StopCapture();
  bool capturing() const { return !capturePath_.empty(); }
  // What the capture holds so far (interleaved stereo).
  std::vector<float> captured() const;

  void Update(float dt) override;

 private:
  struct Command {
    enum Kind { Start, Params, Stop, StopAll, Master } kind;
    uint32_t id = 0;
    AudioClipPtr clip;
    VoiceParams params;
    float value = 0;
  };
  struct Tracked {
    AudioClipPtr clip;
    VoiceParams params;
    double time = 0;  // seconds into the clip
    int64_t startFrame = 0;
  };
  void Queue(Command c);
  static void Apply(AudioMixer& mixer, const Command& c);
  void Fill(float* out, int frames);

  // The clip at the output rate, made once per clip.
  AudioClipPtr AtOutputRate(const AudioClipPtr& clip) const;
  // Without a device nothing is heard until a capture or an offline render mixes: voices keep
  // their clips' own rates until then (the mixer skips through any rate alike).
  void ToOutputRate(AudioMixer& mixer) const;

  // Game thread only.
  std::unordered_map<uint32_t, Tracked> voices_;
  mutable std::unordered_map<const AudioClip*, std::pair<std::weak_ptr<AudioClip>, AudioClipPtr>>
      resampled_;
  std::string capturePath_;
  uint32_t nextId_ = 1;
  float master_ = 1.0f;
  double skipCarry_ = 0;

  // Shared with the device thread, under mutex_.
  mutable std::mutex mutex_;
  AudioMixer mixer_{kFrequency, kChannels};
  std::vector<Command> commands_;
  bool captureOn_ = false;
  std::vector<float> capture_;

  std::unique_ptr<AudioDevice> device_;
};

}  // namespace ragshot::rt
