#include "runtime/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>

#include "runtime/core/Log.h"

namespace ragshot::rt {

std::shared_ptr<AudioClip> AudioClip::Create(const std::string& name, std::vector<float> samples,
                                             int channels, int frequency) {
  // Must come before the modulo below, which would divide by zero for 0 channels. Resampled also
  // counts on it: its accumulator has room for two channels.
  if (channels != 1 && channels != 2) {
    Log::Error("AudioClip '" + name + "': " + std::to_string(channels) +
               " channels; only mono and stereo are supported");
    return nullptr;
  }
  if (frequency <= 0) {
    Log::Error("AudioClip '" + name + "': sample rate must be positive");
    return nullptr;
  }
  // Five samples in stereo fail here, while an empty vector passes and makes a clip of zero
  // frames.
  if (samples.size() % static_cast<size_t>(channels) != 0) {
    Log::Error("AudioClip '" + name + "': sample count is not a whole number of frames");
    return nullptr;
  }
  // NaN needs its own test because std::clamp would hand it back unchanged.
  for (float& s : samples) s = std::isfinite(s) ? std::clamp(s, -1.0f, 1.0f) : 0.0f;
  // The constructor is private, so std::make_shared cannot reach it.
  return std::shared_ptr<AudioClip>(new AudioClip(name, std::move(samples), channels, frequency));
}

std::shared_ptr<AudioClip> AudioClip::CreateFromPcm16(const std::string& name,
                                                      const std::vector<int16_t>& samples,
                                                      int channels, int frequency) {
  std::vector<float> f(samples.size());
  // -32768 becomes exactly -1 and 32767 about 0.99997, so the clamp in Create alters nothing.
  for (size_t i = 0; i < samples.size(); ++i) f[i] = static_cast<float>(samples[i]) / 32768.0f;
  return Create(name, std::move(f), channels, frequency);
}

namespace {

constexpr double kPi = 3.14159265358979323846;

// The low-pass kernel of a rate change: a sinc under a Blackman window, `half` input frames
// wide each side.
double Kernel(double x, double cutoff, double half) {
  const double u = std::fabs(x) / half;
  if (u >= 1) return 0;
  const double arg = kPi * cutoff * x;
  const double sinc = std::fabs(arg) < 1e-9 ? 1.0 : std::sin(arg) / arg;
  return cutoff * sinc * (0.42 + 0.5 * std::cos(kPi * u) + 0.08 * std::cos(2 * kPi * u));
}

// Most rate pairs are a small fraction apart (22050 -> 44100 is 2/1, 48000 -> 44100 is
// 147/160): every output frame then falls on one of `up` fixed offsets between input frames,
// and each offset gets its own exact filter. Past this many offsets the tables would cost
// more than they save.
constexpr int kMaxPhases = 1024;

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Resampled(int frequency) const {
  if (frequency <= 0 || frequency == frequency_)
    return std::const_pointer_cast<AudioClip>(shared_from_this());
  const double ratio = static_cast<double>(frequency) / frequency_;
  // Pass band up to 90% of the lower Nyquist frequency; 16 zero crossings each side.
  const double cutoff = 0.9 * std::min(1.0, ratio);
  const double half = 16.0 / cutoff;  // the kernel's reach, in input frames
  const int reach = static_cast<int>(std::ceil(half));
  const int taps = 2 * reach;  // input frames centre - reach + 1 .. centre + reach
  const int64_t in = samples();
  const auto out = static_cast<int64_t>(std::llround(static_cast<double>(in) * ratio));
  std::vector<float> data(static_cast<size_t>(out * channels_), 0.0f);
  const int g = std::gcd(frequency, frequency_);
  const int up = frequency / g, down = frequency_ / g;
  if (up <= kMaxPhases) {
    // Output frame n sits at input time n * down / up: frame n * down / up plus phase
    // (n * down % up) / up.
    std::vector<float> filters(static_cast<size_t>(up) * taps);
    for (int p = 0; p < up; ++p)
      for (int j = 0; j < taps; ++j)
        filters[static_cast<size_t>(p) * taps + j] =
            static_cast<float>(Kernel(static_cast<double>(p) / up + reach - 1 - j, cutoff, half));
    const float* x = data_.data();
    for (int64_t n = 0; n < out; ++n) {
      const int64_t centre = n * down / up;
      const float* h = filters.data() + (n * down % up) * taps;
      const int64_t first = centre - reach + 1;
      const int from = static_cast<int>(std::max<int64_t>(0, -first));
      const int to = static_cast<int>(std::min<int64_t>(taps, in - first));
      float* y = data.data() + n * channels_;
      if (channels_ == 1) {
        float acc = 0;
        for (int j = from; j < to; ++j) acc += h[j] * x[first + j];
        y[0] = acc;
      } else {
        float l = 0, r = 0;
        for (int j = from; j < to; ++j) {
          l += h[j] * x[2 * (first + j)];
          r += h[j] * x[2 * (first + j) + 1];
        }
        y[0] = l;
        y[1] = r;
      }
    }
    return Create(name_, std::move(data), channels_, frequency);
  }
  // Any other pair: the kernel tabulated finely and read with linear interpolation, a table
  // lookup per tap instead of three trigonometric calls.
  constexpr int kSteps = 512;  // table entries per input frame
  const int tableSize = static_cast<int>(std::ceil(half * kSteps)) + 2;
  std::vector<float> kernel(static_cast<size_t>(tableSize));
  for (int k = 0; k < tableSize; ++k)
    kernel[static_cast<size_t>(k)] =
        static_cast<float>(Kernel(static_cast<double>(k) / kSteps, cutoff, half));
  auto h = [&](double x) {
    const double p = std::fabs(x) * kSteps;
    const auto k = static_cast<size_t>(p);
    if (k + 1 >= kernel.size()) return 0.0f;
    const float f = static_cast<float>(p - static_cast<double>(k));
    return kernel[k] + (kernel[k + 1] - kernel[k]) * f;
  };
  for (int64_t n = 0; n < out; ++n) {
    const double t = static_cast<double>(n) / ratio;
    const auto centre = static_cast<int64_t>(std::floor(t));
    float acc[2] = {0, 0};
    const int64_t from = std::max<int64_t>(0, centre - reach + 1);
    const int64_t to = std::min<int64_t>(in - 1, centre + reach);
    for (int64_t k = from; k <= to; ++k) {
      const float w = h(t - static_cast<double>(k));
      for (int ch = 0; ch < channels_; ++ch) acc[ch] += w * Sample(k, ch);
    }
    for (int ch = 0; ch < channels_; ++ch) data[static_cast<size_t>(n * channels_ + ch)] = acc[ch];
  }
  return Create(name_, std::move(data), channels_, frequency);
}

namespace {
void PutU32(std::vector<unsigned char>& b, uint32_t v) {
  // Shifting puts the low byte first whatever the host's byte order, as WAV requires.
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
  // Counts the bytes after this field: 1000 mono samples give 2000 data bytes, 2036 here and a
  // file of 2044.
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
    // Scaling by 32767 keeps +1 inside int16_t; -1 becomes -32767.
    long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
    PutU16(b, static_cast<uint16_t>(static_cast<int16_t>(v)));
  }
  // Written beside the target and renamed, so a reader never sees half a file.
  std::string tmp = path + ".tmp";
  FILE* f = std::fopen(tmp.c_str(), "wb");
  bool ok = f && std::fwrite(b.data(), 1, b.size(), f) == b.size();
  // Closing flushes buffered data, so its failure counts as a failed write. It comes first in the
  // expression so the file is closed even after a short write.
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
