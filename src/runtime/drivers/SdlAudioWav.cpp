/*
 * Loads a WAV file through SDL and turns its samples into 32-bit floats, keeping rate and channel
 * count. Failures are logged and return null, and SDL's buffer is released on each path after
 * loading.
 */
#include <SDL2/SDL.h>

#include <cstring>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  SDL_AudioSpec wavFormat{};
  Uint8* buf = nullptr;
  Uint32 len = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buf, &len)) {
    Log::Error("AudioClip: cannot load " + path + ": " + SDL_GetError());
    return nullptr;
  }
  if (wavFormat.channels != 1 && wavFormat.channels != 2) {
    SDL_FreeWAV(buf);
    Log::Error("AudioClip: " + path + " has " + std::to_string(wavFormat.channels) +
               " channels; only mono and stereo are supported");
    return nullptr;
  }
  // Same rate and channels, float samples.
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                        wavFormat.channels, wavFormat.freq) < 0) {
    SDL_FreeWAV(buf);
    Log::Error("AudioClip: cannot convert " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // SDL converts in place, so the buffer must hold the largest intermediate size, len times
  // len_mult.
  std::vector<Uint8> work(static_cast<size_t>(len) * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), buf, len);
  SDL_FreeWAV(buf);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(len);
  if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
    Log::Error("AudioClip: cannot convert " + path + ": " + SDL_GetError());
    return nullptr;
  }
  // len_cvt is used only after a conversion; float input keeps its length. 1000 bytes of 16-bit
  // audio become 2000 bytes, or 500 floats.
  const size_t bytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : len;
  std::vector<float> samples(bytes / sizeof(float));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  // Cutting the folder first keeps a dot in its name from counting: "a.b/hit.v2.wav" becomes
  // "hit.v2".
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return Create(name, std::move(samples), wavFormat.channels, wavFormat.freq);
}

}  // namespace ragshot::rt
