#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ragshot::rt {

// The sound card, as the audio system sees it: it asks `fill` for interleaved float frames
// on its own thread until it is destroyed.
class AudioDevice {
 public:
  using Fill = std::function<void(float* out, int frames)>;
  virtual ~AudioDevice() = default;
  virtual int frequency() const = 0;
  virtual int channels() const = 0;

  // Opens the default output; null with `error` set when there is none.
  static std::unique_ptr<AudioDevice> Open(int frequency, int channels, Fill fill,
                                           std::string& error);
};

}  // namespace ragshot::rt
