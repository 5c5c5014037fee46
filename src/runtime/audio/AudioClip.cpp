#include "runtime/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "runtime/core/Log.h"

namespace ragshot::rt {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency) {
  if (channels != 1 && channels != 2) {
    Log::Error("AudioClip '" + name + "': " + std::to_string(channels) +
               " channels; only mono and stereo are supported");
    return nullptr;
  }
  if (frequency <= 0) {
    Log::Error("AudioClip '" + name + "': sample rate must be positive");
    return nullptr;
  }
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip '" + name + "': sample count is not a whole number of frames");
    return nullptr;
  }
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateFromPcm16(const std::string& name,
                                                      const std::vector<int16_t>& samples,
                                                      int channels, int frequency) {
  std::vector<float> f(samples.size());
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return Create(name, std::move(f), channels, frequency);
}

namespace {
void PutU32(std::vector<unsigned char>& b, uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
void PutU16(std::vector<unsigned char>& b, uint16_t v) {
  b.push_back(static_cast<unsigned char>(v));
  b.push_back(static_cast<unsigned char>(v >> 8));
}
}  // namespace

bool AudioClip::SaveWav(const std::string& path) const {
  const uint32_t dataBytes = static_cast<uint32_t>(data_.size() * 2);
  std::vector<unsigned char> b;
  b.reserve(44 + dataBytes);
  b.insert(b.end(), {'R', 'I', 'F', 'F'});
  PutU32(b, 36 + dataBytes);
  b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  PutU32(b, 16);
  PutU16(b, 1);  // PCM
  PutU16(b, static_cast<uint16_t>(channels_));
  PutU32(b, static_cast<uint32_t>(frequency_));
  PutU32(b, static_cast<uint32_t>(frequency_ * channels_ * 2));
  PutU16(b, static_cast<uint16_t>(channels_ * 2));
  PutU16(b, 16);
  b.insert(b.end(), {'d', 'a', 't', 'a'});
  PutU32(b, dataBytes);
  for (float s : data_) {
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
  if (f) ok = std::fclose(f) == 0 && ok;
  std::error_code ec;
  if (ok) std::filesystem::rename(tmp, path, ec);
  if (!ok || ec) {
    std::filesystem::remove(tmp, ec);
    Log::Error("AudioClip '" + name_ + "': cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace ragshot::rt
