/*
 * Sums the playing voices into interleaved output, reading each clip at its own speed through
 * cubic interpolation, then limits the total. A voice's position counts clip frames; Mix and Skip
 * both move it through Advance, and a voice that ends without looping is removed. The limiter's
 * envelope carries over from one Mix call to the next. No method here takes a lock, so the caller
 * must keep calls from different threads apart.
 */
#include "runtime/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ragshot::rt {

AudioMixer::AudioMixer(int frequency, int channels)
    : frequency_(std::max(frequency, 1000)),
      channels_(channels == 1 ? 1 : 2),
      releaseCoeff_(static_cast<float>(std::exp(-1.0 / (kRelease * frequency_)))) {}

void AudioMixer::Start(uint32_t id, AudioClipPtr clip, const VoiceParams& params) {
  // Returns before Stop, so a null or empty clip leaves a voice already playing under this id
  // untouched.
  if (!clip || clip->samples() == 0) return;
  Stop(id);
  voices_.push_back({id, std::move(clip), params, 0.0});
}

void AudioMixer::SetParams(uint32_t id, const VoiceParams& params) {
  for (auto& v : voices_)
    if (v.id == id) v.params = params;
}

void AudioMixer::Stop(uint32_t id) {
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

bool AudioMixer::Advance(Voice& v, double frames) const {
  const double n = static_cast<double>(v.clip->samples());
  v.position += frames;
  if (v.position < n) return true;
  if (!v.params.loop) return false;
  // Keeps the overshoot, even across several loops: with 100 frames, 98.5 plus 3 wraps to 1.5.
  v.position = std::fmod(v.position, n);
  return true;
}

namespace {
// Catmull-Rom through four neighbouring samples, `t` between b and c.
float Cubic(float a, float b, float c, float d, float t) {
  // Gives exactly b at t = 0 and c at t = 1, so neighbouring segments join without a jump.
  return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}
}  // namespace

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    const AudioClip& c = *v.clip;
    const int64_t n = c.samples();
    const bool loop = v.params.loop;
    // Clip frames per output frame: 44100 played at 48000 with pitch 1 steps 0.91875. A negative
    // pitch counts as 0, which holds the voice in place.
    const double step = std::max(0.0f, v.params.pitch) * c.frequency() / frequency_;
    // A muted voice still advances, so it comes back at the right place.
    const float gain = v.params.mute ? 0.0f : v.params.volume * master_;
    // A neighbour of frame i: wraps on a loop, holds the edge otherwise.
    auto at = [&](int64_t i) {
      if (i < 0) return loop ? i + n : 0;
      // The modulo keeps even a one-frame loop in range, where i + 2 lies past n more than once.
      if (i >= n) return loop ? i % n : n - 1;
      return i;
    };
    bool alive = true;
    for (int f = 0; f < frames && alive; ++f) {
      const int64_t i = static_cast<int64_t>(v.position);
      const float t = static_cast<float>(v.position - static_cast<double>(i));
      const int64_t i0 = at(i - 1), i2 = at(i + 1), i3 = at(i + 2);
      for (int ch = 0; ch < channels_; ++ch) {
        // Stereo clips to a mono output are averaged; mono clips feed both sides.
        auto sample = [&](int64_t k) {
          return channels_ == 1 && c.channels() == 2 ? 0.5f * (c.Sample(k, 0) + c.Sample(k, 1))
                                                     : c.Sample(k, ch);
        };
        out[static_cast<size_t>(f) * channels_ + ch] +=
            Cubic(sample(i0), sample(i), sample(i2), sample(i3), t) * gain;
      }
      alive = Advance(v, step);
    }
    it = alive ? it + 1 : voices_.erase(it);
  }
  // Headroom, then a peak limiter with an instant attack (linked across channels), so the
  // output never passes the ceiling; the clamp below is only a guard.
  for (int f = 0; f < frames; ++f) {
    float* frame = out + static_cast<size_t>(f) * channels_;
    float peak = 0;
    for (int ch = 0; ch < channels_; ++ch) {
      frame[ch] *= kHeadroom;
      peak = std::max(peak, std::fabs(frame[ch]));
    }
    // Rises to a new peak at once and decays by a fixed factor per frame, so gain recovers
    // gradually.
    envelope_ = std::max(peak, envelope_ * releaseCoeff_);
    const float g = envelope_ > kCeiling ? kCeiling / envelope_ : 1.0f;
    for (int ch = 0; ch < channels_; ++ch) frame[ch] = std::clamp(frame[ch] * g, -1.0f, 1.0f);
  }
}

void AudioMixer::Skip(int64_t frames) {
  std::erase_if(voices_, [&](Voice& v) {
    // The same step as in Mix, so skipped voices land where mixing would have taken them, apart
    // from rounding.
    const double step = std::max(0.0f, v.params.pitch) * v.clip->frequency() / frequency_;
    return !Advance(v, step * static_cast<double>(frames));
  });
}

}  // namespace ragshot::rt
