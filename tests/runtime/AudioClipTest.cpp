/*
 * Measures synthesised and hand-filled clips sample by sample to check their pitch, level and
 * length, their rate conversion and their trip through a WAV file. Signals are built with
 * ClipSynth or as raw samples, turned into a clip, then judged by peak level, rising zero
 * crossings or distance from an ideal sine, so no reference audio is needed. Clip positions count
 * frames, not floats: a stereo frame holds two neighbouring values. Where a test reads the log or
 * the data directory, its TestWorld is created before the clip calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "runtime/audio/AudioClip.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Random.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::AudioClip;
using rt::ClipSynth;
using rt::Wave;

// Takes the largest magnitude over the raw data, so channels are not told apart and an empty clip
// gives 0. A NaN does not change the result, because std::max keeps its first argument when the
// comparison is false.
float Peak(const AudioClip& c) {
  float p = 0;
  for (float s : c.data()) p = std::max(p, std::fabs(s));
  return p;
}

// Counts steps from below zero to zero or above on channel 0. A plain tone has one per cycle, so
// over one second the count is close to the pitch in Hz.
int RisingZeroCrossings(const AudioClip& c) {
  int n = 0;
  for (int64_t i = 1; i < c.samples(); ++i) n += c.Sample(i - 1, 0) < 0 && c.Sample(i, 0) >= 0;
  return n;
}

TEST(ClipSynth, ToneHasItsPitchLengthAndLevel) {
  auto clip = ClipSynth(44100).Tone(440, 1.0f, Wave::Sine, 0.5f).Build("a");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_EQ(clip->frequency(), 44100);
  EXPECT_EQ(clip->samples(), 44100);
  EXPECT_NEAR(Peak(*clip), 0.5f, 0.01f);
  // A sine that starts at zero has no negative sample before its first rise, so 440 cycles give
  // about 439 steps; the tolerance covers that.
  EXPECT_NEAR(RisingZeroCrossings(*clip), 440, 2);
  // Attack and release keep both ends click-free.
  EXPECT_NEAR(clip->Sample(0, 0), 0.0f, 1e-4f);
  EXPECT_NEAR(clip->Sample(clip->samples() - 1, 0), 0.0f, 1e-3f);
}

TEST(ClipSynth, SweepGlidesBetweenItsPitches) {
  auto clip = ClipSynth(44100).Sweep(200, 800, 1.0f, Wave::Sine, 0.5f).Build("s");
  ASSERT_TRUE(clip);
  // Same count as RisingZeroCrossings, but limited to the frames from "from" up to, not including,
  // "to". Starting at from + 1 keeps the look back inside the window.
  auto crossings = [&](int64_t from, int64_t to) {
    int n = 0;
    for (int64_t i = from + 1; i < to; ++i)
      n += clip->Sample(i - 1, 0) < 0 && clip->Sample(i, 0) >= 0;
    return n;
  };
  // First and last tenth: about 200-230 Hz and 700-800 Hz.
  EXPECT_NEAR(crossings(0, 4410), 21.5, 2.5);
  // 4410 frames are a tenth of a second, so 75 steps mean an average of 750 Hz, and the 21.5 above
  // means 215 Hz.
  EXPECT_NEAR(crossings(39690, 44100), 75, 4);
}

// A 6 kHz tone stored at 22050 Hz comes out at 44100 Hz as the same tone: linear
// interpolation would be off by a sixth of the level here; the windowed sinc is not. Going
// down, a tone above the new Nyquist frequency is filtered out rather than folded back.
TEST(AudioClip, ResamplesWithoutImagesOrAliases) {
  // The envelope {0, 0, 1, 0} holds the tone at its level without fades, so it can be compared
  // with a pure sine.
  auto low = ClipSynth(22050).Tone(6000, 0.5f, Wave::Sine, 0.5f, {0, 0, 1, 0}).Build("low");
  auto up = low->Resampled(44100);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->frequency(), 44100);
  EXPECT_EQ(up->samples(), 2 * low->samples());
  float worst = 0;
  // Near the ends the filter lacks neighbours on one side, so 2000 output frames, about 45 ms, are
  // left out at both ends.
  for (int64_t i = 2000; i < up->samples() - 2000; ++i) {
    const float ideal =
        0.5f * std::sin(2.0f * 3.14159265f * 6000.0f * static_cast<float>(i) / 44100.0f);
    worst = std::max(worst, std::fabs(up->Sample(i, 0) - ideal));
  }
  EXPECT_LT(worst, 0.02f);
  // At 22050 Hz the highest pitch that fits is 11025 Hz. Without filtering, 15000 Hz would fold
  // back to 22050 - 15000 = 7050 Hz and show up as a loud sample.
  auto high = ClipSynth(44100).Tone(15000, 0.5f, Wave::Sine, 0.5f, {0, 0, 1, 0}).Build("high");
  auto down = high->Resampled(22050);
  float rest = 0;
  for (int64_t i = 1000; i < down->samples() - 1000; ++i)
    rest = std::max(rest, std::fabs(down->Sample(i, 0)));
  EXPECT_LT(rest, 0.01f) << "15 kHz has no place at 22050 Hz";
  // This compares the clip handles, so the call has to return the same object and not an equal
  // copy.
  EXPECT_EQ(low->Resampled(22050), low) << "the same rate is the same clip";
}

// Two pass-band tones, one a side, come out as the same tones at the new rate whichever way
// the rates relate: a small fraction apart (a filter per phase) or not (the interpolated
// kernel table), up or down; the channels stay apart and the length scales with the rate.
TEST(AudioClip, ResamplesStereoTonesAtAnyRatio) {
  struct Case {
    int from, to;
  };
  // 48000 to 44100 reduces to the fraction 147/160, while 22050 to 44117 and 44100 to 30011 have
  // no common factor, which makes their fractions as large as the rates themselves.
  for (const Case c : {Case{22050, 44100}, Case{48000, 44100}, Case{44100, 22050},
                       Case{22050, 44117}, Case{44100, 30011}}) {
    SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
    // The sides differ in pitch, level and phase, so swapped or mixed channels would break the
    // error limits below.
    auto tone = [](int ch, double seconds) {
      return ch == 0 ? 0.5 * std::sin(2 * 3.14159265358979 * 6000 * seconds)
                     : 0.3 * std::sin(2 * 3.14159265358979 * 1000 * seconds + 1);
    };
    const int frames = c.from / 2;
    std::vector<float> samples(2 * static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i)
      for (int ch = 0; ch < 2; ++ch)
        samples[2 * static_cast<size_t>(i) + ch] =
            static_cast<float>(tone(ch, static_cast<double>(i) / c.from));
    auto clip = AudioClip::Create("tones", std::move(samples), 2, c.from);
    auto out = clip->Resampled(c.to);
    ASSERT_TRUE(out);
    EXPECT_EQ(out->frequency(), c.to);
    // The length is rounded to the nearest frame: 11025 frames from 22050 to 44117 Hz make
    // 22058.5, which llround turns into 22059.
    EXPECT_EQ(out->samples(), std::llround(static_cast<double>(frames) * c.to / c.from));
    float worst[2] = {0, 0};
    // Skips a twentieth of a second at both ends, whatever the output rate, because the filter has
    // no full surroundings there.
    for (int64_t i = c.to / 20; i < out->samples() - c.to / 20; ++i)
      for (int ch = 0; ch < 2; ++ch)
        worst[ch] = std::max(
            worst[ch], std::fabs(out->Sample(i, ch) -
                                 static_cast<float>(tone(ch, static_cast<double>(i) / c.to))));
    // About -85 dB either way.
    EXPECT_LT(worst[0], 1e-4f);
    EXPECT_LT(worst[1], 1e-4f);
  }
}

TEST(ClipSynth, LayersAddUpAndPeaksAreLimited) {
  auto one = ClipSynth().Tone(300, 0.2f, Wave::Square, 0.4f, {0, 0, 1, 0}).Build("1");
  // At(0) puts the second tone on top of the first instead of after it. The equal square waves
  // then add in step, 0.4 + 0.4 = 0.8, and the length stays 0.2 s.
  auto two = ClipSynth()
                 .Tone(300, 0.2f, Wave::Square, 0.4f, {0, 0, 1, 0})
                 .At(0)
                 .Tone(300, 0.2f, Wave::Square, 0.4f, {0, 0, 1, 0})
                 .Build("2");
  // Here the sum would be 0.9 + 0.9 = 1.8, beyond full scale, so the built clip must be brought
  // down to between 0.95 and 1.
  auto loud = ClipSynth()
                  .Tone(300, 0.2f, Wave::Square, 0.9f, {0, 0, 1, 0})
                  .At(0)
                  .Tone(300, 0.2f, Wave::Square, 0.9f, {0, 0, 1, 0})
                  .Build("3");
  ASSERT_TRUE(one && two && loud);
  EXPECT_NEAR(Peak(*one), 0.4f, 1e-5f);
  EXPECT_NEAR(Peak(*two), 0.8f, 1e-5f);
  EXPECT_GT(Peak(*loud), 0.95f);
  EXPECT_LE(Peak(*loud), 1.0f);
  EXPECT_NEAR(two->length(), 0.2f, 1e-4f);
}

TEST(ClipSynth, NoiseRepeatsPerSeedAndLeavesGameRandomAlone) {
  rt::Random::InitState(7);
  float before = rt::Random::value();
  // Seeding again rewinds the game's generator. If Noise drew from it, the value read after the
  // three builds would no longer equal the first one.
  rt::Random::InitState(7);
  auto a = ClipSynth(44100, 3).Noise(0.1f, 0.5f).Build("n");
  auto b = ClipSynth(44100, 3).Noise(0.1f, 0.5f).Build("n");
  auto c = ClipSynth(44100, 4).Noise(0.1f, 0.5f).Build("n");
  EXPECT_EQ(rt::Random::value(), before);
  EXPECT_EQ(a->data(), b->data());
  EXPECT_NE(a->data(), c->data());
  EXPECT_GT(Peak(*a), 0.3f);
  // The low-passed burst is darker: fewer sign changes for about the same loudness.
  auto dark = ClipSynth(44100, 3).Noise(0.1f, 0.5f, {}, 0.05f).Build("d");
  EXPECT_LT(RisingZeroCrossings(*dark) * 3, RisingZeroCrossings(*a));
}

TEST(ClipSynth, MelodyPlaysNotesAndRestsOnTheBeat) {
  // 120 bpm: A4 for one beat, a half-beat rest, A5 for one beat.
  auto clip = ClipSynth().Melody({{69, 1}, {-1, 0.5f}, {81, 1}}, 120, Wave::Sine, 0.5f).Build("m");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 1.25f, 1e-3f);
  // A beat lasts 0.5 s at 120 bpm, so the rest runs from 0.5 s to 0.75 s and 0.6 s lies inside it.
  // The note value -1 marks a rest.
  EXPECT_EQ(clip->Sample(static_cast<int64_t>(0.6 * 44100), 0), 0.0f);
  EXPECT_NEAR(ClipSynth::MidiToHz(69), 440.0f, 1e-3f);
  // Twelve semitones above note 69 is one octave, which doubles the frequency.
  EXPECT_NEAR(ClipSynth::MidiToHz(81), 880.0f, 1e-2f);
}

TEST(AudioClip, RefusesLayoutsItCannotPlay) {
  test::TestWorld w;
  EXPECT_FALSE(AudioClip::Create("six", std::vector<float>(12), 6, 44100));
  EXPECT_TRUE(w.Logged("AudioClip 'six': 6 channels"));
  // Three floats cannot be split into whole stereo frames.
  EXPECT_FALSE(AudioClip::Create("odd", std::vector<float>(3), 2, 44100));
  EXPECT_FALSE(AudioClip::Create("rate", std::vector<float>(2), 1, 0));
  auto clamped = AudioClip::Create("c", {2.0f, -3.0f, NAN}, 1, 8000);
  ASSERT_TRUE(clamped);
  // Out-of-range samples are clamped to -1..1 and NaN becomes 0. The comparison would fail if a
  // NaN were left, since NaN is not equal to itself.
  EXPECT_EQ(clamped->data(), (std::vector<float>{1.0f, -1.0f, 0.0f}));
}

TEST(AudioClip, WavRoundTripKeepsLayoutAndSamples) {
  test::TestWorld w;
  std::vector<int16_t> pcm;
  // The left ramp rises from -16000 to 15984 and the right one falls from 0 to -15992. Both fit in
  // 16 bits, and their different slopes would expose swapped channels.
  for (int i = 0; i < 2000; ++i) {
    pcm.push_back(static_cast<int16_t>(i * 16 - 16000));
    pcm.push_back(static_cast<int16_t>(-i * 8));
  }
  auto clip = AudioClip::CreateFromPcm16("st", pcm, 2, 22050);
  ASSERT_TRUE(clip);
  std::string path = w.dataDir + "/st.wav";
  ASSERT_TRUE(clip->SaveWav(path));
  auto back = AudioClip::LoadWav(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name(), "st");
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 22050);
  ASSERT_EQ(back->samples(), 2000);
  for (int64_t i = 0; i < 2000; i += 97) {
    // 1/16000 is a little over two steps of a 16-bit sample, which leaves room for rounding on the
    // way out and back.
    EXPECT_NEAR(back->Sample(i, 0), clip->Sample(i, 0), 1.0f / 16000);
    EXPECT_NEAR(back->Sample(i, 1), clip->Sample(i, 1), 1.0f / 16000);
  }
}

TEST(AudioClip, BadWavFilesGiveOneErrorLineAndNoClip) {
  test::TestWorld w;
  EXPECT_FALSE(AudioClip::LoadWav(w.dataDir + "/missing.wav"));
  EXPECT_EQ(w.CountLogged("AudioClip: cannot load"), 1);
  std::string junk = w.dataDir + "/junk.wav";
  FILE* f = std::fopen(junk.c_str(), "wb");
  std::fputs("RIFF this is not audio at all", f);
  // Closing flushes the buffered text, so LoadWav finds the bytes on disk.
  std::fclose(f);
  EXPECT_FALSE(AudioClip::LoadWav(junk));
  // The count is a running total: one line from the missing file and one from this junk file.
  EXPECT_EQ(w.CountLogged("AudioClip: cannot load"), 2);
  EXPECT_FALSE(AudioClip::Create("x", {0.0f}, 1, 8000)->SaveWav(w.dataDir + "/no/such/dir.wav"));
  EXPECT_TRUE(w.Logged("cannot write"));
}

}  // namespace
}  // namespace ragshot
