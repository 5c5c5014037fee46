/*
 * Synthesises sounds into a growing mono buffer. Tones, sweeps and noise all go through Render(),
 * which shapes each sample with the envelope, adds it at the write head and then moves the head
 * on. Because samples are added and not overwritten, moving the head back with At() layers sounds.
 * Build() works on a copy, so the synth can be written to further afterwards.
 */
#include "runtime/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Mathf.h"

namespace ragshot::rt {

float Envelope::Level(float t, float duration) const {
  float level;
  if (attack > 0 && t < attack) {
    level = t / attack;
  } else if (decay > 0 && t < attack + decay) {
    // With attack 0.1, decay 0.2 and sustain 0.5, t = 0.2 is halfway down the fall and gives 0.75.
    level = 1.0f - (1.0f - sustain) * (t - attack) / decay;
  } else {
    level = sustain;
  }
  float left = duration - t;
  // The fade multiplies the level instead of replacing it, so a sound too short to finish its
  // attack or decay still ends quietly.
  if (release > 0 && left < release) level *= std::max(0.0f, left / release);
  return level;
}

// A zero state would stay zero through every xorshift step and give constant output, so seed 0
// becomes 1.
ClipSynth::ClipSynth(int frequency, uint32_t seed)
    : frequency_(std::max(frequency, 1000)), noiseState_(seed ? seed : 1) {}

// Note 69 is 440 Hz and 12 notes double the frequency: 81 gives 880, 57 gives 220.
float ClipSynth::MidiToHz(int midi) {
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

float ClipSynth::NextNoise() {
  // xorshift32: cheap, and keeps the game's seeded random stream untouched.
  noiseState_ ^= noiseState_ << 13;
  noiseState_ ^= noiseState_ >> 17;
  noiseState_ ^= noiseState_ << 5;
  return static_cast<float>(noiseState_) / 2147483648.0f - 1.0f;
}

namespace {
// Phase counts cycles and only its fraction matters. The triangle starts at -1, peaks at 1 for p =
// 0.5 and is back at 0 for p = 0.75.
float Oscillate(Wave wave, double phase) {
  double p = phase - std::floor(phase);
  switch (wave) {
    case Wave::Sine:
      return static_cast<float>(std::sin(2.0 * Mathf::PI * p));
    case Wave::Square:
      return p < 0.5 ? 1.0f : -1.0f;
    case Wave::Triangle:
      return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    case Wave::Saw:
      return static_cast<float>(2.0 * p - 1.0);
  }
  return 0.0f;
}
}  // namespace

template <class Osc>
void ClipSynth::Render(float seconds, float volume, const Envelope& env, Osc&& osc) {
  // Written as a negation so that NaN is turned away along with zero and negative lengths.
  if (!(seconds > 0)) return;
  size_t n = static_cast<size_t>(std::lround(seconds * static_cast<float>(frequency_)));
  // The buffer only grows; a short layer over a long one leaves the long one's tail in place.
  if (buffer_.size() < head_ + n) buffer_.resize(head_ + n, 0.0f);
  const float dt = 1.0f / static_cast<float>(frequency_);
  for (size_t i = 0; i < n; ++i) {
    float t = static_cast<float>(i) * dt;
    buffer_[head_ + i] += osc(i) * volume * env.Level(t, seconds);
  }
  head_ += n;
}

ClipSynth& ClipSynth::Tone(float hz, float seconds, Wave wave, float volume, Envelope env) {
  return Sweep(hz, hz, seconds, wave, volume, env);
}

ClipSynth& ClipSynth::Sweep(float fromHz, float toHz, float seconds, Wave wave, float volume,
                            Envelope env) {
  // The floor of 1 Hz keeps the ratio below finite and positive.
  fromHz = std::max(fromHz, 1.0f);
  toHz = std::max(toHz, 1.0f);
  const double n = std::max(1.0, static_cast<double>(seconds) * frequency_);
  const double ratio = static_cast<double>(toHz) / fromHz;
  double phase = 0;
  Render(seconds, volume, env, [&](size_t i) {
    // Phase is integrated so the glide has no jumps.
    float s = Oscillate(wave, phase);
    // Equal times give equal pitch ratios: a sweep from 200 to 800 Hz passes 400 Hz halfway.
    phase += fromHz * std::pow(ratio, static_cast<double>(i) / n) / frequency_;
    return s;
  });
  return *this;
}

ClipSynth& ClipSynth::Noise(float seconds, float volume, Envelope env, float brightness) {
  const float a = Mathf::Clamp(brightness, 0.01f, 1.0f);
  float y = 0;
  // A low-passed signal is quieter; scale back so volume means about the same.
  const float gain = 1.0f / std::sqrt(a / (2.0f - a));
  Render(seconds, volume, env, [&](size_t) {
    y += a * (NextNoise() - y);
    return Mathf::Clamp(y * gain, -1.0f, 1.0f);
  });
  return *this;
}

ClipSynth& ClipSynth::Rest(float seconds) {
  size_t n =
      seconds > 0 ? static_cast<size_t>(std::lround(seconds * static_cast<float>(frequency_))) : 0;
  head_ += n;
  if (buffer_.size() < head_) buffer_.resize(head_, 0.0f);
  return *this;
}

ClipSynth& ClipSynth::Melody(const std::vector<std::pair<int, float>>& notes, float bpm, Wave wave,
                             float volume, Envelope env) {
  // At 120 bpm a beat lasts 0.5 s.
  const float beat = 60.0f / std::max(bpm, 1.0f);
  for (auto [midi, beats] : notes) {
    if (midi < 0)
      Rest(beats * beat);
    else
      Tone(MidiToHz(midi), beats * beat, wave, volume, env);
  }
  return *this;
}

ClipSynth& ClipSynth::At(float seconds) {
  head_ =
      seconds > 0 ? static_cast<size_t>(std::lround(seconds * static_cast<float>(frequency_))) : 0;
  // Moving past the end pads with silence, which counts towards the clip's length.
  if (buffer_.size() < head_) buffer_.resize(head_, 0.0f);
  return *this;
}

AudioClipPtr ClipSynth::Build(const std::string& name) const {
  std::vector<float> out(buffer_);
  for (float& s : out) {
    // Soft knee above 0.8 so stacked layers do not clip hard.
    float m = std::fabs(s);
    // The curve meets the straight part at 0.8 and levels off towards 1: a peak of 1.0 becomes
    // about 0.95. The sign is kept.
    if (m > 0.8f) s = std::copysign(0.8f + 0.2f * std::tanh((m - 0.8f) / 0.2f), s);
  }
  return AudioClip::Create(name, std::move(out), 1, frequency_);
}

}  // namespace ragshot::rt
