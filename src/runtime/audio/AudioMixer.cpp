#include "runtime/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace ragshot::rt {

AudioMixer::AudioMixer(int frequency, int channels)
    : frequency_(std::max(frequency, 1000)), channels_(channels == 1 ? 1 : 2) {}

void AudioMixer::Start(uint32_t id, AudioClipPtr clip, const VoiceParams& params) {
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
  v.position = std::fmod(v.position, n);
  return true;
}

void AudioMixer::Mix(float* out, int frames) {
  std::fill(out, out + static_cast<size_t>(frames) * channels_, 0.0f);
  for (auto it = voices_.begin(); it != voices_.end();) {
    Voice& v = *it;
    const AudioClip& c = *v.clip;
    const int64_t n = c.samples();
    const double step = std::max(0.0f, v.params.pitch) * c.frequency() / frequency_;
    const float gain = v.params.mute ? 0.0f : v.params.volume * master_;
    bool alive = true;
    for (int f = 0; f < frames && alive; ++f) {
      const int64_t i = static_cast<int64_t>(v.position);
      const float frac = static_cast<float>(v.position - static_cast<double>(i));
      int64_t j = i + 1;
      if (j >= n) j = v.params.loop ? 0 : i;
      for (int ch = 0; ch < channels_; ++ch) {
        // Stereo clips to a mono output are averaged; mono clips feed both sides.
        float a, b;
        if (channels_ == 1 && c.channels() == 2) {
          a = 0.5f * (c.Sample(i, 0) + c.Sample(i, 1));
          b = 0.5f * (c.Sample(j, 0) + c.Sample(j, 1));
        } else {
          a = c.Sample(i, ch);
          b = c.Sample(j, ch);
        }
        out[static_cast<size_t>(f) * channels_ + ch] += (a + (b - a) * frac) * gain;
      }
      alive = Advance(v, step);
    }
    it = alive ? it + 1 : voices_.erase(it);
  }
  for (int k = 0; k < frames * channels_; ++k) out[k] = std::clamp(out[k], -1.0f, 1.0f);
}

void AudioMixer::Skip(int64_t frames) {
  std::erase_if(voices_, [&](Voice& v) {
    const double step = std::max(0.0f, v.params.pitch) * v.clip->frequency() / frequency_;
    return !Advance(v, step * static_cast<double>(frames));
  });
}

}  // namespace ragshot::rt
