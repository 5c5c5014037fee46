/*
 * Plays sound by pulling it: once opened, SDL calls back on its own thread and fill_ supplies the
 * samples. AudioDevice::Open returns a device that is already running, or null with the reason in
 * error. Whatever fill_ touches is therefore shared with the audio thread until the device is
 * destroyed.
 */
#include <SDL2/SDL.h>

#include "runtime/audio/AudioDevice.h"

namespace ragshot::rt {

namespace {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice(Fill fill) : fill_(std::move(fill)) {}
  ~SdlAudioDevice() override {
    // Closing waits for a running callback, so fill_ is never used after this.
    if (device_) SDL_CloseAudioDevice(device_);
    // Balances only an initialisation that succeeded, so a half-opened device cleans up correctly.
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }

  bool Open(int frequency, int channels, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      error = SDL_GetError();
      return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = frequency;
    want.format = AUDIO_F32SYS;
    want.channels = static_cast<Uint8>(channels);
    // Frames per callback: at 48000 Hz, about 21 ms of sound.
    want.samples = 1024;
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No allowed changes: SDL converts to whatever the hardware wants.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have_, 0);
    if (!device_) {
      error = SDL_GetError();
      return false;
    }
    // Devices open paused, so callbacks begin only here, when have_ is filled.
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }
  int frequency() const override { return have_.freq; }
  int channels() const override { return have_.channels; }

 private:
  static void Callback(void* user, Uint8* stream, int len) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // The length is in bytes: 8192 for stereo floats is 1024 frames.
    const int frames = len / static_cast<int>(sizeof(float) * self->have_.channels);
    // fill_ has to write the whole buffer, as SDL does not clear it.
    self->fill_(reinterpret_cast<float*>(stream), frames);
  }

  Fill fill_;
  SDL_AudioDeviceID device_ = 0;
  SDL_AudioSpec have_{};
  bool subsystem_ = false;
};

}  // namespace

std::unique_ptr<AudioDevice> AudioDevice::Open(int frequency, int channels, Fill fill,
                                               std::string& error) {
  auto dev = std::make_unique<SdlAudioDevice>(std::move(fill));
  // On failure the destructor undoes the steps that did succeed.
  if (!dev->Open(frequency, channels, error)) return nullptr;
  return dev;
}

}  // namespace ragshot::rt
