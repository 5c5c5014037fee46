#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ragshot::rt {

// A sound held in memory: interleaved float samples in [-1, 1], mono or stereo. Clips are
// immutable once made and shared (the mixer thread reads them while the game holds them).
class AudioClip : public std::enable_shared_from_this<AudioClip> {
 public:
  // Null (with an error line) when the layout is not mono/stereo, the rate is not positive
  // or the sample count does not fill whole frames.
  static std::shared_ptr<AudioClip> Create(const std::string& name, std::vector<float> samples,
                                           int channels, int frequency);
  static std::shared_ptr<AudioClip> CreateFromPcm16(const std::string& name,
                                                    const std::vector<int16_t>& samples,
                                                    int channels, int frequency);
  // Reads a WAV file (any PCM/float layout the platform decoder knows, mono or stereo).
  // Null with one error line when the file is missing or unreadable.
  static std::shared_ptr<AudioClip> LoadWav(const std::string& path);

  // The same sound at another sample rate, through a windowed-sinc filter (no aliasing when
  // the rate drops, no images when it rises). This clip itself when the rate already matches.
  std::shared_ptr<AudioClip> Resampled(int frequency) const;

  // Writes 16-bit PCM; false with an error line when the file cannot be written.
  bool SaveWav(const std::string& path) const;

  const std::string& name() const { return name_; }
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }
  // Sample frames (one sample per channel each).
  int64_t samples() const { return static_cast<int64_t>(data_.size()) / channels_; }
  float length() const { return static_cast<float>(samples()) / static_cast<float>(frequency_); }
  const std::vector<float>& data() const { return data_; }
  // Sample of one channel at one frame; channel 1 of a mono clip reads channel 0.
  float Sample(int64_t frame, int channel) const {
    return data_[static_cast<size_t>(frame * channels_ + (channel < channels_ ? channel : 0))];
  }

 private:
  AudioClip(std::string name, std::vector<float> data, int channels, int frequency)
      : name_(std::move(name)),
        data_(std::move(data)),
        channels_(channels),
        frequency_(frequency) {}

  std::string name_;
  std::vector<float> data_;
  int channels_;
  int frequency_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

}  // namespace ragshot::rt
