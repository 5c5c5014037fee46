#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/audio/AudioSource.h"
#include "runtime/audio/AudioSystem.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::AudioClipPtr;
using rt::AudioSource;
using rt::AudioSystem;

// A flat mono clip at `level`, so mixed output levels are easy to read.
AudioClipPtr Flat(float seconds, float level = 0.5f, int rate = 44100) {
  return rt::AudioClip::Create(
      "flat", std::vector<float>(static_cast<size_t>(seconds * rate), level), 1, rate);
}

struct AudioWorld : ::testing::Test {
  test::TestWorld w;
  AudioSource* MakeSource(AudioClipPtr clip, bool playOnAwake = false) {
    auto* go = rt::GameObject::Create("speaker");
    auto* s = go->AddComponent<AudioSource>();
    s->SetPlayOnAwake(playOnAwake);
    s->SetClip(std::move(clip));
    return s;
  }
};

TEST_F(AudioWorld, PlayingLastsTheClipInRealTimeWithoutADevice) {
  auto* s = MakeSource(Flat(1.0f));
  EXPECT_FALSE(AudioSystem::Instance().deviceOpen());
  EXPECT_EQ(w.CountLogged("sound is off"), 1);
  rt::Time::SetTimeScale(0.1f);  // sound keeps real time
  s->Play();
  EXPECT_TRUE(s->isPlaying());
  w.Step(59);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 59.0f / 60.0f, 1e-4f);
  w.Step();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(w.CountLogged("sound is off"), 1);
}

TEST_F(AudioWorld, PitchLoopStopAndRestart) {
  auto* s = MakeSource(Flat(1.0f));
  s->SetPitch(2.0f);
  s->Play();
  w.Step(30);
  EXPECT_FALSE(s->isPlaying());

  s->SetPitch(1.0f);
  s->SetLoop(true);
  s->Play();
  w.Step(150);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_NEAR(s->time(), 0.5f, 1e-3f);
  s->Play();  // from the start again
  EXPECT_NEAR(s->time(), 0.0f, 1e-6f);
  s->Stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Instance().playingVoiceCount(), 0u);
}

TEST_F(AudioWorld, PlayOnAwakeDisableAndDestroy) {
  auto* s = MakeSource(nullptr, true);
  EXPECT_FALSE(s->isPlaying());  // no clip yet: nothing to play
  auto* go = rt::GameObject::Create("music");
  go->SetActive(false);
  auto* music = go->AddComponent<AudioSource>();
  music->SetClip(Flat(2.0f));
  music->SetLoop(true);
  go->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  music->PlayOneShot(Flat(1.0f));
  EXPECT_EQ(AudioSystem::Instance().playingVoiceCount(), 2u);

  go->SetActive(false);  // disabling silences it, one-shots included
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(AudioSystem::Instance().playingVoiceCount(), 0u);
  music->Play();
  EXPECT_TRUE(w.Logged("Can not play a disabled audio source"));
  EXPECT_FALSE(music->isPlaying());

  go->SetActive(true);
  EXPECT_TRUE(music->isPlaying());
  rt::Destroy(go);
  w.Step();
  EXPECT_EQ(AudioSystem::Instance().playingVoiceCount(), 0u);
  s->PlayOneShot(nullptr);
  EXPECT_TRUE(w.Logged("PlayOneShot was called with a null AudioClip."));
}

TEST_F(AudioWorld, NewClipStopsTheOldOne) {
  auto* s = MakeSource(Flat(1.0f));
  s->Play();
  s->SetClip(Flat(0.5f));
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(AudioSystem::Instance().playingVoiceCount(), 0u);
}

constexpr float kH = rt::AudioMixer::kHeadroom;

// Offline render of what plays now: levels per channel at a few points (the sum, under the
// mixer's fixed headroom).
TEST_F(AudioWorld, OfflineMixSumsVoicesWithVolumeAndMute) {
  auto* a = MakeSource(Flat(1.0f, 0.25f));
  auto* b = MakeSource(Flat(0.5f, 0.5f));
  a->SetVolume(0.8f);
  a->Play();
  b->PlayOneShot(b->clip(), 0.5f);
  auto& sys = AudioSystem::Instance();
  auto out = sys.RenderOffline(1.0f);
  ASSERT_EQ(out.size(), 2u * 44100);
  EXPECT_NEAR(out[2 * 100], (0.2f + 0.25f) * kH, 1e-5f);
  EXPECT_NEAR(out[2 * 100 + 1], (0.2f + 0.25f) * kH, 1e-5f);
  EXPECT_NEAR(out[2 * 30000], 0.2f * kH, 1e-5f);  // the one-shot is over
  a->SetMute(true);
  EXPECT_NEAR(sys.RenderOffline(0.1f)[200], 0.25f * kH, 1e-5f);
  a->SetMute(false);
  sys.SetMasterVolume(0.5f);
  EXPECT_NEAR(sys.RenderOffline(0.1f)[200], 0.225f * kH, 1e-5f);

  // Without a device the mix follows the clock: half a second later the one-shot is gone.
  w.Step(30);
  EXPECT_NEAR(sys.RenderOffline(0.1f)[200], 0.1f * kH, 1e-4f);
}

// Stacked loud sounds go through the limiter: the output holds at its ceiling and never
// reaches full scale; once they stop it lets go.
TEST_F(AudioWorld, OfflineMixResamplesStereoAndLimitsPeaks) {
  std::vector<float> st;
  for (int i = 0; i < 22050; ++i) st.insert(st.end(), {0.9f, -0.3f});
  auto* s = MakeSource(rt::AudioClip::Create("st", st, 2, 22050));
  auto* loud = MakeSource(Flat(1.0f, 0.9f));
  s->Play();
  loud->Play();
  for (int i = 0; i < 6; ++i) loud->PlayOneShot(rt::ClipSynth().Noise(0.5f, 1.0f).Build("n"));
  auto out = AudioSystem::Instance().RenderOffline(1.5f);
  float peak = 0;
  for (float v : out) peak = std::max(peak, std::fabs(v));
  EXPECT_LE(peak, rt::AudioMixer::kCeiling + 1e-6f);
  EXPECT_LT(peak, 1.0f);
  // The steady part: 1.8 x headroom held at the ceiling, the right side in proportion.
  EXPECT_NEAR(out[2 * 40000], rt::AudioMixer::kCeiling, 1e-4f);
  EXPECT_NEAR(out[2 * 40000 + 1] / out[2 * 40000], 0.6f / 1.8f, 1e-3f);
  // A 22050 Hz clip of one second lasts one second at the output rate, and after both voices
  // end the output is silent.
  EXPECT_NE(out[2 * 44000 + 1], 0.0f);
  EXPECT_EQ(out[2 * 44150 + 1], 0.0f);
}

TEST_F(AudioWorld, RenderToWavWritesWhatPlays) {
  auto* s = MakeSource(rt::ClipSynth().Tone(440, 0.5f, rt::Wave::Sine, 0.5f).Build("beep"));
  s->Play();
  std::string path = w.dataDir + "/mix.wav";
  ASSERT_TRUE(AudioSystem::Instance().RenderToWav(path, 0.75f));
  auto back = rt::AudioClip::LoadWav(path);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->channels(), 2);
  EXPECT_EQ(back->frequency(), 44100);
  EXPECT_EQ(back->samples(), 33075);
  float peakOn = 0, peakAfter = 0;
  for (int64_t i = 0; i < back->samples(); ++i)
    (i < 22050 ? peakOn : peakAfter) =
        std::max(i < 22050 ? peakOn : peakAfter, std::fabs(back->Sample(i, 0)));
  EXPECT_NEAR(peakOn, 0.5f * kH, 0.01f);
  EXPECT_EQ(peakAfter, 0.0f);
  EXPECT_FALSE(AudioSystem::Instance().RenderToWav(w.dataDir + "/none/mix.wav", 0.1f));
}

// Without a device a clip keeps its own rate until something listens: a 22050 Hz tone heard
// from the middle (an offline render, then a capture) sounds exactly as the same tone
// converted to the output rate before it started.
TEST_F(AudioWorld, ClipsMeetTheOutputRateOnlyWhenHeard) {
  auto& sys = AudioSystem::Instance();
  auto low = rt::ClipSynth(22050).Tone(3000, 1.0f, rt::Wave::Sine, 0.5f, {0, 0, 1, 0}).Build("t");
  auto hear = [&](AudioClipPtr clip) {
    MakeSource(std::move(clip))->Play();
    w.Step(20);
    std::vector<float> out = sys.RenderOffline(0.1f);
    sys.StartCapture(w.dataDir + "/t.wav");
    w.Step(10);
    std::vector<float> captured = sys.captured();
    sys.StopCapture();
    sys.StopAll();
    out.insert(out.end(), captured.begin(), captured.end());
    return out;
  };
  const std::vector<float> late = hear(low);
  const std::vector<float> early = hear(low->Resampled(44100));
  ASSERT_EQ(late.size(), early.size());
  float peak = 0, worst = 0;
  for (size_t i = 0; i < late.size(); ++i) {
    peak = std::max(peak, std::fabs(late[i]));
    worst = std::max(worst, std::fabs(late[i] - early[i]));
  }
  EXPECT_GT(peak, 0.3f);
  EXPECT_EQ(worst, 0.0f);
}

// A capture follows the game's clock without a device and writes what played.
TEST_F(AudioWorld, CaptureRecordsWhatPlaysOnTheGameClock) {
  auto& sys = AudioSystem::Instance();
  const std::string path = w.dataDir + "/capture.wav";
  sys.StartCapture(path);
  w.Step(30);
  MakeSource(Flat(0.25f, 0.5f))->Play();
  w.Step(30);
  EXPECT_TRUE(sys.capturing());
  ASSERT_TRUE(sys.StopCapture());
  EXPECT_FALSE(sys.capturing());
  auto back = rt::AudioClip::LoadWav(path);
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->length(), 1.0f, 0.02f);
  // Silence for half a second, the clip for a quarter, silence again.
  EXPECT_EQ(back->Sample(22050 - 400, 0), 0.0f);
  EXPECT_NEAR(back->Sample(22050 + 5000, 0), 0.5f * kH, 1e-3f);
  EXPECT_EQ(back->Sample(22050 + 11025 + 800, 1), 0.0f);
  EXPECT_FALSE(sys.StopCapture()) << "nothing to stop";
}

// A real device thread (the dummy driver consumes silently) and a driver that does not exist.
TEST(AudioDevice, DeviceOrNotTheGameSeesTheSameTiming) {
  for (const char* driver : {"dummy", "no-such-driver"}) {
    SCOPED_TRACE(driver);
    std::string old = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", driver, 1);
    {
      test::TestWorld w;
      auto* sys = w.runtime->AddSystem(std::make_unique<AudioSystem>(AudioSystem::DeviceMode::Open),
                                       rt::SystemOrder::kAudio);
      EXPECT_EQ(sys->deviceOpen(), std::string(driver) == "dummy");
      EXPECT_EQ(w.CountLogged("Audio: no sound device"), sys->deviceOpen() ? 0 : 1);
      auto* go = rt::GameObject::Create("s");
      auto* s = go->AddComponent<AudioSource>();
      s->SetPlayOnAwake(false);
      s->SetClip(Flat(0.5f));
      s->Play();
      s->PlayOneShot(Flat(0.2f));
      w.Step(29);
      EXPECT_TRUE(s->isPlaying());
      w.Step();
      EXPECT_FALSE(s->isPlaying());
      s->SetLoop(true);
      s->Play();
      w.Step(5);
    }
    setenv("SDL_AUDIODRIVER", old.c_str(), 1);
  }
}

}  // namespace
}  // namespace ragshot
