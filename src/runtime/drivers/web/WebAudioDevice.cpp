// The sound card in the browser: Web Audio asks for each block of frames between the page's
// frames, on the page's one thread, and the audio system's fill writes them here.
#include <emscripten/emscripten.h>

#include <vector>

#include "runtime/audio/AudioDevice.h"

extern "C" {
int ragshot_web_audio_open(int frequency, int channels, void* device);
void ragshot_web_audio_close();
}

namespace ragshot::rt {

namespace {

class WebAudioDevice : public AudioDevice {
 public:
  WebAudioDevice(Fill fill, int channels) : fill_(std::move(fill)), channels_(channels) {}
  ~WebAudioDevice() override {
    if (frequency_ > 0) ragshot_web_audio_close();
  }

  bool Open(int frequency, std::string& error) {
    frequency_ = ragshot_web_audio_open(frequency, channels_, this);
    if (frequency_ <= 0) {
      error = "this browser has no Web Audio";
      return false;
    }
    return true;
  }
  int frequency() const override { return frequency_; }
  int channels() const override { return channels_; }

  float* FillBlock(int frames) {
    buffer_.assign(static_cast<size_t>(frames) * static_cast<size_t>(channels_), 0.0f);
    fill_(buffer_.data(), frames);
    return buffer_.data();
  }

 private:
  Fill fill_;
  int channels_;
  int frequency_ = 0;
  std::vector<float> buffer_;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int frequency, int channels, Fill fill,
                                               std::string& error) {
  auto dev = std::make_unique<WebAudioDevice>(std::move(fill), channels);
  if (!dev->Open(frequency, error)) return nullptr;
  return dev;
}

}  // namespace ragshot::rt

extern "C" EMSCRIPTEN_KEEPALIVE float* ragshot_web_audio_fill(void* device, int frames) {
  return static_cast<ragshot::rt::WebAudioDevice*>(device)->FillBlock(frames);
}
