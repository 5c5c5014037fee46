/*
 * Makes the game's sounds from small synthesis recipes and hands them out by name. Get looks in
 * the cache, then for a WAV file in the assets folder, and falls back to the recipe; WriteAll
 * produces those files from the same recipes. The recipe table ties it together: it decides which
 * names exist, and Names, Render and Get all rely on it. In the recipes, sounds follow one another
 * unless At moves the start time.
 */
#include "content/audio/SoundBank.h"

#include <filesystem>
#include <functional>
#include <map>
#include <utility>

#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"

namespace ragshot::content {

namespace {

using rt::ClipSynth;
using rt::Envelope;
using rt::Wave;
using Notes = std::vector<std::pair<int, float>>;

float Hz(int midi) { return ClipSynth::MidiToHz(midi); }

// A soft tick, felt more than heard.
rt::AudioClipPtr Click() {
  // Each At(0) returns to the start, so the three sounds overlap as one tick instead of playing in
  // turn.
  ClipSynth s(44100, 3);
  s.Tone(1600, 0.035f, Wave::Sine, 0.45f, Envelope::Pluck(0.03f))
      .At(0)
      .Noise(0.012f, 0.25f, Envelope::Pluck(0.01f), 0.5f)
      .At(0)
      .Tone(800, 0.03f, Wave::Triangle, 0.2f, Envelope::Pluck(0.025f));
  return s.Build(SoundBank::kClick);
}

// One coin: a bright two-note blip.
rt::AudioClipPtr Coin() {
  ClipSynth s(44100, 5);
  s.Tone(Hz(83), 0.05f, Wave::Square, 0.16f, Envelope::Pluck(0.045f))
      .Tone(Hz(88), 0.16f, Wave::Square, 0.16f, Envelope::Pluck(0.15f));
  return s.Build(SoundBank::kCoin);
}

// Coins paid into the wallet: a quick run of blips.
rt::AudioClipPtr Coins() {
  ClipSynth s(44100, 6);
  const int notes[] = {83, 88, 86, 91, 88, 95};
  for (int i = 0; i < 6; ++i) {
    // Notes start every 0.055 s but last 0.12 s, so they overlap. The last starts at 0.275 s and
    // ends at 0.395 s.
    s.At(0.055f * static_cast<float>(i))
        .Tone(Hz(notes[i]), 0.12f, Wave::Square, 0.12f, Envelope::Pluck(0.11f));
  }
  s.At(0).Noise(0.35f, 0.04f, {0.01f, 0.3f, 0.0f, 0.04f}, 0.9f);
  return s.Build(SoundBank::kCoins);
}

// A key: a glassy rising arpeggio with a shimmer.
rt::AudioClipPtr Key() {
  ClipSynth s(44100, 7);
  s.Melody({{76, 0.5f}, {80, 0.5f}, {83, 0.5f}, {88, 1.5f}}, 480, Wave::Triangle, 0.3f,
           Envelope::Pluck(0.2f));
  // At 480 beats a minute half a beat is 0.0625 s, so the fourth note starts at 0.1875 s and the
  // shimmer enters with it. Changing the tempo means moving this time too.
  s.At(0.19f).Tone(Hz(100), 0.35f, Wave::Sine, 0.08f, Envelope::Pluck(0.3f));
  return s.Build(SoundBank::kKey);
}

// The win: a rising major fanfare that lands on a held chord.
rt::AudioClipPtr Win() {
  ClipSynth s(44100, 8);
  s.Melody({{72, 0.5f}, {76, 0.5f}, {79, 0.5f}, {84, 0.5f}}, 300, Wave::Square, 0.16f,
           {0.004f, 0.05f, 0.5f, 0.03f});
  // Read before any At call moves it. Four half beats at 300 a minute put it at 0.4 s, where every
  // chord note is then placed.
  const float hold = s.cursor();
  for (int note : {72, 76, 79, 84})
    s.At(hold).Tone(Hz(note), 0.9f, Wave::Triangle, 0.16f, {0.01f, 0.2f, 0.6f, 0.4f});
  s.At(hold).Tone(Hz(88), 0.9f, Wave::Square, 0.07f, {0.01f, 0.25f, 0.4f, 0.4f});
  s.At(hold).Noise(0.5f, 0.05f, Envelope::Pluck(0.45f), 0.95f);
  // The bass fills 0.5 + 1.5 beats before its long note, which is also 0.4 s, so it lands with the
  // chord.
  s.At(0).Melody({{48, 0.5f}, {-1, 1.5f}, {48, 4}}, 300, Wave::Triangle, 0.3f,
                 Envelope::Pluck(0.6f));
  return s.Build(SoundBank::kWin);
}

// The loss: three falling "wah"s and a long sinking one.
rt::AudioClipPtr Lose() {
  ClipSynth s(44100, 9);
  const int from[] = {67, 66, 65};
  for (int i = 0; i < 3; ++i)
    s.Sweep(Hz(from[i]), Hz(from[i] - 1), 0.26f, Wave::Saw, 0.16f, {0.02f, 0.05f, 0.8f, 0.06f});
  s.Sweep(Hz(64), Hz(60), 0.9f, Wave::Saw, 0.17f, {0.02f, 0.1f, 0.8f, 0.45f});
  // The bass lasts 0.78 s to match the three upper sweeps of 0.26 s, so both long final sweeps
  // begin together. Change one length and the other must follow.
  s.At(0).Sweep(Hz(43), Hz(42), 0.78f, Wave::Triangle, 0.3f, {0.02f, 0.1f, 0.7f, 0.1f});
  s.Sweep(Hz(40), Hz(36), 0.9f, Wave::Triangle, 0.3f, {0.02f, 0.1f, 0.7f, 0.45f});
  return s.Build(SoundBank::kLose);
}

// A hostage goes down: a sharp two-tone alarm over a dull thud, unlike any enemy hit.
rt::AudioClipPtr HostageHit() {
  ClipSynth s(44100, 10);
  // The tones alternate high, low, high and take 0.33 s; the falling sweep follows them, while the
  // thud and noise go back to the start.
  for (int i = 0; i < 3; ++i)
    s.Tone(i % 2 ? 622.3f : 830.6f, 0.11f, Wave::Square, 0.14f, {0.003f, 0.02f, 0.8f, 0.02f});
  s.Sweep(500, 300, 0.3f, Wave::Square, 0.13f, {0.003f, 0.05f, 0.7f, 0.15f});
  s.At(0).Sweep(160, 50, 0.25f, Wave::Sine, 0.7f, Envelope::Pluck(0.22f));
  s.At(0).Noise(0.1f, 0.3f, Envelope::Pluck(0.08f), 0.3f);
  return s.Build(SoundBank::kHostageHit);
}

// The level's music: eight bars in A minor at 112 beats a minute, drums, bass, chord stabs and
// a lead; it loops seamlessly (every note ends inside the loop). Stored at 22050 Hz.
rt::AudioClipPtr Music() {
  constexpr float kBpm = 112;
  constexpr float kBeat = 60.0f / kBpm;
  ClipSynth s(22050, 11);
  // Both tables are indexed by bar: each root is the bass note under the chord in the same
  // position, so edit them together.
  const int roots[8] = {45, 41, 48, 43, 45, 41, 43, 40};
  const int chords[8][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62},
                            {57, 60, 64}, {53, 57, 60}, {55, 59, 62}, {52, 56, 59}};
  for (int bar = 0; bar < 8; ++bar) {
    // A beat is 60 / 112, about 0.536 s, so a bar lasts about 2.14 s and the whole loop about
    // 17.14 s.
    const float t0 = static_cast<float>(bar) * 4 * kBeat;
    for (int beat = 0; beat < 4; ++beat) {
      const float t = t0 + static_cast<float>(beat) * kBeat;
      s.At(t).Sweep(130, 42, 0.2f, Wave::Sine, 0.42f, Envelope::Pluck(0.19f));  // kick
      // Beats count from 0, so the snare falls on the second and fourth of each bar.
      if (beat % 2 == 1) {
        s.At(t).Noise(0.16f, 0.2f, Envelope::Pluck(0.14f), 0.55f);  // snare
        s.At(t).Tone(190, 0.1f, Wave::Triangle, 0.12f, Envelope::Pluck(0.09f));
      }
      s.At(t + kBeat / 2).Noise(0.045f, 0.08f, Envelope::Pluck(0.04f), 1.0f);  // hat
      for (int note : chords[bar])
        s.At(t + kBeat / 2)
            .Tone(Hz(note), kBeat * 0.45f, Wave::Triangle, 0.055f, Envelope::Pluck(0.2f));
      for (int half = 0; half < 2; ++half) {
        // Two bass notes a beat, with the first one on the third beat raised an octave: in the
        // first bar 45 becomes 57. Each lasts 0.48 of a beat, just short of the next half beat, so
        // the final one ends inside the loop.
        const int note = roots[bar] + (beat == 2 && half == 0 ? 12 : 0);
        s.At(t + static_cast<float>(half) * kBeat / 2)
            .Tone(Hz(note), kBeat * 0.48f, Wave::Triangle, 0.26f, {0.004f, 0.12f, 0.35f, 0.03f});
      }
    }
  }
  // Pairs of note and length in beats, with -1 for a rest. The lengths add up to 32 beats, the
  // same eight bars as the backing; an edit has to keep that sum or the lead drifts out of the
  // loop.
  const Notes lead = {
      {76, 1},    {74, 0.5f}, {72, 0.5f}, {69, 1},    {72, 0.5f}, {74, 0.5f}, {72, 1}, {69, 0.5f},
      {65, 0.5f}, {69, 1.5f}, {-1, 0.5f}, {67, 0.5f}, {72, 0.5f}, {76, 1},    {79, 1}, {76, 1},
      {74, 1.5f}, {71, 0.5f}, {67, 1},    {-1, 1},    {76, 0.5f}, {76, 0.5f}, {79, 1}, {76, 0.5f},
      {74, 0.5f}, {72, 1},    {72, 0.5f}, {74, 0.5f}, {72, 1},    {69, 1},    {65, 1}, {67, 1},
      {71, 1},    {74, 1},    {79, 1},    {76, 1.5f}, {74, 0.5f}, {71, 1},    {-1, 1}};
  s.At(0).Melody(lead, kBpm, Wave::Square, 0.075f, {0.006f, 0.12f, 0.45f, 0.06f});
  // Pad the end to exactly eight bars, so the loop keeps time.
  s.At(32 * kBeat).Rest(0);
  return s.Build(SoundBank::kMusic);
}

// Built on first use. A new sound needs its name constant and an entry here, after which Names,
// Get and WriteAll pick it up.
const std::map<std::string, std::function<rt::AudioClipPtr()>>& Recipes() {
  static const std::map<std::string, std::function<rt::AudioClipPtr()>> recipes = {
      {SoundBank::kClick, Click},
      {SoundBank::kCoin, Coin},
      {SoundBank::kCoins, Coins},
      {SoundBank::kKey, Key},
      {SoundBank::kWin, Win},
      {SoundBank::kLose, Lose},
      {SoundBank::kHostageHit, HostageHit},
      {SoundBank::kMusic, Music},
  };
  return recipes;
}

std::map<std::string, rt::AudioClipPtr>& Cache() {
  static std::map<std::string, rt::AudioClipPtr> cache;
  return cache;
}

std::string SoundsDir() { return rt::Application::assetsPath() + "/sounds"; }

}  // namespace

// Collected once from the recipe map, so the names come in alphabetical order.
const std::vector<std::string>& SoundBank::Names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const auto& [name, recipe] : Recipes()) n.push_back(name);
    return n;
  }();
  return names;
}

// Runs the recipe on each call and leaves the cache alone, so repeated calls repeat the synthesis
// work.
rt::AudioClipPtr SoundBank::Render(const std::string& name) {
  auto it = Recipes().find(name);
  if (it == Recipes().end()) {
    rt::Log::Error("SoundBank: no sound is called '" + name + "'");
    return nullptr;
  }
  return it->second();
}

rt::AudioClipPtr SoundBank::Get(const std::string& name) {
  auto& cache = Cache();
  if (auto it = cache.find(name); it != cache.end()) return it->second;
  // An unknown name goes to Render just for its error line and null result. It is not cached, so
  // each such request logs again.
  if (!Recipes().count(name)) return Render(name);
  const std::string path = SoundsDir() + "/" + name + ".wav";
  rt::AudioClipPtr clip;
  std::error_code ec;
  // The error code overload reports a failed lookup as false instead of throwing, which leads to
  // the recipe fallback.
  if (std::filesystem::exists(path, ec)) clip = rt::AudioClip::LoadWav(path);
  if (!clip) {
    rt::Log::Warning("SoundBank: " + path + " is missing or unreadable; made from its recipe");
    clip = Render(name);
  }
  // Stored whether loaded or synthesised, so the warning above does not repeat for this name until
  // Clear is called.
  cache[name] = clip;
  return clip;
}

// Stops at the first sound that fails, leaving the files already written in place. Get reads from
// the assets sounds folder, so it finds these files only when `dir` is that folder.
bool SoundBank::WriteAll(const std::string& dir, std::string& error) {
  if (!rt::Application::EnsureDirectory(dir)) {
    error = "cannot create " + dir;
    return false;
  }
  for (const std::string& name : Names()) {
    rt::AudioClipPtr clip = Render(name);
    if (!clip || !clip->SaveWav(dir + "/" + name + ".wav")) {
      error = "cannot write " + dir + "/" + name + ".wav";
      return false;
    }
  }
  return true;
}

// The next Get for each name looks at the disk again.
void SoundBank::Clear() { Cache().clear(); }

}  // namespace ragshot::content
