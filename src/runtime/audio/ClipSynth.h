#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace ragshot::rt {

enum class Wave { Sine, Square, Triangle, Saw };

// Loudness over one sound: rise over `attack`, fall to `sustain` over `decay`, and fade out
// over the last `release` seconds. Times in seconds, levels 0..1.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;

  // A struck sound: instant rise, then a fall to silence over `decay`.
  static Envelope Pluck(float decay) { return {0.002f, decay, 0.0f, 0.005f}; }
  float Level(float t, float duration) const;
};

// Builds mono clips in code (shots, hits, jingles, music) so the game needs no sound files.
// Each call writes at the head and moves it on; At() moves the head back to layer sounds,
// which then add up. Noise comes from the synth's own generator, never the game's.
class ClipSynth {
 public:
  explicit ClipSynth(int frequency = 44100, uint32_t seed = 1);

  ClipSynth& Tone(float hz, float seconds, Wave wave = Wave::Sine, float volume = 0.5f,
                  Envelope env = {});
  // Pitch glides exponentially from `fromHz` to `toHz`.
  ClipSynth& Sweep(float fromHz, float toHz, float seconds, Wave wave = Wave::Sine,
                   float volume = 0.5f, Envelope env = {});
  // White noise through a one-pole low-pass; `brightness` 1 is unfiltered, near 0 a rumble.
  ClipSynth& Noise(float seconds, float volume = 0.5f, Envelope env = {}, float brightness = 1);
  ClipSynth& Rest(float seconds);
  // Notes as (MIDI number, beats); a negative number is a rest.
  ClipSynth& Melody(const std::vector<std::pair<int, float>>& notes, float bpm,
                    Wave wave = Wave::Square, float volume = 0.3f,
                    Envelope env = {0.005f, 0.08f, 0.6f, 0.03f});
  // Moves the write head to `seconds` from the start.
  ClipSynth& At(float seconds);

  float cursor() const { return static_cast<float>(head_) / static_cast<float>(frequency_); }
  float length() const {
    return static_cast<float>(buffer_.size()) / static_cast<float>(frequency_);
  }
  static float MidiToHz(int midi);

  // A mono clip of everything written, with peaks above 1 softly limited.
  AudioClipPtr Build(const std::string& name) const;

 private:
  template <class Osc>
  void Render(float seconds, float volume, const Envelope& env, Osc&& osc);
  float NextNoise();

  int frequency_;
  uint32_t noiseState_;
  size_t head_ = 0;
  std::vector<float> buffer_;
};

}  // namespace ragshot::rt
