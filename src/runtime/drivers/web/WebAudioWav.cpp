// WAV files in the browser (SDL reads them on the desktop): integer PCM of 8 to 32 bits and
// 32-bit float, mono or stereo, at the file's rate.
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// The last byte is widened before its shift, since a byte of 128 or more moved up 24 places
// doesn't fit a signed int.
uint32_t Le32(const uint8_t* p) { return p[0] | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24; }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

// One sample at `p` as a float in [-1, 1].
float Decode(const uint8_t* p, int format, int bits) {
  // Float samples go through as stored; memcpy is used because `p` need not lie on a 4-byte
  // boundary.
  if (format == 3) {
    float f;
    std::memcpy(&f, p, 4);
    return f;
  }
  switch (bits) {
    case 8:
      // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0, 255 gives about
      // 0.992.
      return (p[0] - 128) / 128.0f;
    case 16:
      return static_cast<int16_t>(Le16(p)) / 32768.0f;
    case 24:
      // The three bytes fill the top of a 32-bit word, so the sample's sign bit becomes the int32
      // sign bit: bytes 00 00 80 give -2147483648, hence -1.
      return static_cast<int32_t>(uint32_t(p[0]) << 8 | uint32_t(p[1]) << 16 |
                                  uint32_t(p[2]) << 24) /
             2147483648.0f;
    default:
      return static_cast<int32_t>(Le32(p)) / 2147483648.0f;
  }
}
}  // namespace

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto fail = [&](const std::string& why) {
    Log::Error("AudioClip: cannot load " + path + ": " + why);
    return nullptr;
  };
  if (!in && file.empty()) return fail("the file cannot be read");
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) ||
      std::memcmp(file.data() + 8, "WAVE", 4))
    return fail("not a WAV file");
  int format = 0, channels = 0, rate = 0, bits = 0;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint8_t* chunk = file.data() + at;
    size_t size = Le32(chunk + 4);
    size_t body = at + 8;
    // The loop condition guarantees the 8 header bytes, so the subtraction can't wrap. A chunk
    // that claims 1000 bytes with 400 left counts as 400.
    size_t avail = std::min(size, file.size() - body);
    if (!std::memcmp(chunk, "fmt ", 4) && avail >= 16) {
      format = Le16(chunk + 8);
      channels = Le16(chunk + 10);
      rate = static_cast<int>(Le32(chunk + 12));
      bits = Le16(chunk + 22);
      if (format == 0xfffe && avail >= 26) format = Le16(chunk + 32);  // extensible: sub-format
    } else if (!std::memcmp(chunk, "data", 4)) {
      data = chunk + 8;
      dataSize = avail;
    }
    // Chunk bodies are padded to even length: a 5-byte body advances by 8 + 5 + 1 = 14.
    at = body + size + (size & 1);
  }
  // Zero channels also covers a missing or short format chunk, and must stop here because the
  // sample count is divided by it.
  if (!data || channels == 0) return fail("no format or no data chunk");
  const bool pcm = format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!pcm && !(format == 3 && bits == 32)) return fail("a sample format other than PCM or float");
  if (channels != 1 && channels != 2) {
    Log::Error("AudioClip: " + path + " has " + std::to_string(channels) +
               " channels; only mono and stereo are supported");
    return nullptr;
  }
  const size_t step = static_cast<size_t>(bits / 8);
  // Dividing first drops a partial last frame: 10 bytes of 16-bit stereo are 5 samples, 2 whole
  // frames, so 4 are kept.
  std::vector<float> samples(dataSize / step / channels * channels);
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = Decode(data + i * step, format, bits);
  // The directories go first so that a dot in one of them isn't taken for the extension:
  // "a.b/hit.wav" becomes "hit".
  std::string name = path;
  if (auto slash = name.find_last_of('/'); slash != std::string::npos)
    name = name.substr(slash + 1);
  if (auto dot = name.find_last_of('.'); dot != std::string::npos) name = name.substr(0, dot);
  return Create(name, std::move(samples), channels, rate);
}

}  // namespace ragshot::rt
