/*
 * Checks that effects, background music, vibration and button clicks obey their on and off
 * switches. The fixture owns two switches, sound in save slot 0 and vibration in slot 1, and hands
 * them to the components it builds. Tests flip a switch or press a button and then ask the audio
 * source whether it is playing, or read the recorded vibration pulses. Components that act at
 * start-up are wired between BeginBuild and EndBuild, so their fields are set by the time they
 * start.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/engine/AudioPlay.h"
#include "game/engine/ButtonClickAudio.h"
#include "game/engine/SenserInfo.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using engine::AudioPlay;
using engine::SenserInfo;

// A constant level of 0.3 on one channel at 8000 samples a second: half a second is 4000 samples.
rt::AudioClipPtr Tone(float seconds) {
  return rt::AudioClip::Create(
      "tone", std::vector<float>(static_cast<size_t>(seconds * 8000), 0.3f), 1, 8000);
}

struct Sound : ::testing::Test {
  test::TestWorld w;
  std::shared_ptr<SenserInfo> sound = std::make_shared<SenserInfo>(0);
  std::shared_ptr<SenserInfo> vibration = std::make_shared<SenserInfo>(1);

  rt::AudioSource* Source(rt::GameObject* go, float seconds = 5, bool loop = false) {
    auto* s = go->AddComponent<rt::AudioSource>();
    // Play on awake is turned off so that any playing a test sees was started by the component
    // under test.
    s->SetPlayOnAwake(false);
    s->SetLoop(loop);
    s->SetClip(Tone(seconds));
    return s;
  }
  // The source and the switch are set by hand. The caller can ask for the source as well, to look
  // at playback directly.
  AudioPlay* Effect(rt::AudioSource** sourceOut = nullptr) {
    auto* go = rt::GameObject::Create("Effect");
    auto* source = Source(go);
    auto* play = go->AddComponent<AudioPlay>();
    play->_info = sound;
    play->_source = source;
    if (sourceOut) *sourceOut = source;
    return play;
  }
};

TEST_F(Sound, SwitchesStartOnSaveAndTellOnlyRealChanges) {
  EXPECT_TRUE(sound->isEnable());
  EXPECT_TRUE(vibration->isEnable());
  EXPECT_EQ(sound->GetFileName(), "Senser0");
  std::vector<bool> told;
  sound->onSwitch().Subscribe([&](bool on) { told.push_back(on); });
  sound->SetEnable(true);
  sound->SetEnable(false);
  sound->SetEnable(false);
  sound->SwitchEnable();
  sound->SwitchEnable();
  // The first call sets true over true and the third false over false, so neither is told. What
  // remains is off, then on and off from the two switches.
  EXPECT_EQ(told, (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(SenserInfo(0).isEnable());  // saved
  EXPECT_TRUE(SenserInfo(1).isEnable());   // the other slot is its own
}

TEST_F(Sound, SoundOffSilencesEveryEffectButStopStillStops) {
  rt::AudioSource* a = nullptr;
  rt::AudioSource* b = nullptr;
  AudioPlay* first = Effect(&a);
  // The second effect has a source of its own, so what the first one plays cannot hide whether the
  // second stayed silent.
  AudioPlay* second = Effect(&b);
  first->Play();
  EXPECT_TRUE(a->isPlaying());
  sound->SetEnable(false);
  second->Play();
  second->Play(Tone(1));
  EXPECT_FALSE(b->isPlaying());
  first->Stop();  // whatever the switch says
  EXPECT_FALSE(a->isPlaying());
  sound->SetEnable(true);
  auto clip = Tone(0.5f);
  second->Play(clip);
  EXPECT_TRUE(b->isPlaying());
  // Play with a clip puts that clip on the source in place of the one it was built with.
  EXPECT_EQ(b->clip(), clip);
}

TEST_F(Sound, PlayRestartsTheEffectFromTheBeginning) {
  rt::AudioSource* a = nullptr;
  AudioPlay* effect = Effect(&a);
  effect->Play();
  w.StepSeconds(1);
  // The clip lasts five seconds, so after one second it is still running, and the drop below 0.1
  // can only come from a restart.
  EXPECT_GT(a->time(), 0.9f);
  effect->Play();
  EXPECT_LT(a->time(), 0.1f);
}

TEST_F(Sound, BackgroundMusicFollowsTheSoundSwitch) {
  auto* go = rt::GameObject::Create("Music");
  w.runtime->BeginBuild();
  auto* source = Source(go, 30, true);
  auto* music = go->AddComponent<engine::BackgroundSound>();
  music->_info = sound;
  music->_source = source;
  w.runtime->EndBuild();
  // No frame has been stepped yet: the music is already playing when EndBuild returns.
  EXPECT_TRUE(source->isPlaying());
  w.StepSeconds(1);
  sound->SetEnable(false);
  EXPECT_FALSE(source->isPlaying());
  sound->SetEnable(true);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_LT(source->time(), 0.1f);  // from the beginning

  // Starting with sound off: silent until switched on.
  sound->SetEnable(false);
  auto* go2 = rt::GameObject::Create("Music2");
  w.runtime->BeginBuild();
  auto* source2 = Source(go2, 30, true);
  auto* music2 = go2->AddComponent<engine::BackgroundSound>();
  music2->_info = sound;
  music2->_source = source2;
  w.runtime->EndBuild();
  EXPECT_FALSE(source2->isPlaying());
  // A destroyed player no longer listens.
  w.runtime->DestroyNow(go);
  sound->SetEnable(true);
  // The switch reaches the second player although the first listener was destroyed just before; a
  // listener left behind would have been called here.
  EXPECT_TRUE(source2->isPlaying());
}

TEST_F(Sound, VibrationPulsesOnlyWhileItsSwitchIsOn) {
  // The pulse record is shared by the whole process, so earlier pulses are cleared first.
  rt::services::VibrationSdk::Clear();
  auto* play = rt::GameObject::Create("Vibration")->AddComponent<engine::VibrationPlay>();
  play->_info = vibration;
  play->Play();
  play->Play(Tone(1));  // clips mean nothing to a vibration
  vibration->SetEnable(false);
  play->Play();
  // Of the three calls just the first gives a pulse: the one with a clip does nothing, and the
  // last comes with the switch off.
  EXPECT_EQ(rt::services::VibrationSdk::pulses(), (std::vector<int>{50}));
}

TEST_F(Sound, AButtonWithAClickSoundPlaysItOnEveryPress) {
  rt::AudioSource* source = nullptr;
  AudioPlay* effect = Effect(&source);
  auto* go = rt::GameObject::Create("Button");
  go->AddComponent<rt::RectTransform>();
  w.runtime->BeginBuild();
  auto* button = go->AddComponent<rt::Button>();
  go->AddComponent<engine::ButtonClickAudio>()->_audioPlayButton = effect;
  w.runtime->EndBuild();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  button->onClick.Invoke();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(clicks, 1);

  // Stopped by hand, because the first press left it playing and the silence of the next press
  // could not be seen otherwise.
  source->Stop();
  sound->SetEnable(false);
  button->onClick.Invoke();
  EXPECT_FALSE(source->isPlaying());

  // The sound gone first: pressing is harmless.
  sound->SetEnable(true);
  w.runtime->DestroyNow(effect->gameObject());
  button->onClick.Invoke();
  // Three presses, with sound on, with sound off and with the effect destroyed, and the button's
  // own listener heard each of them.
  EXPECT_EQ(clicks, 3);
}

TEST_F(Sound, AButtonWithoutAClickSoundStaysSilent) {
  // A sound in the scene that belongs to no button must not be taken for the click.
  rt::AudioSource* other = nullptr;
  Effect(&other);
  auto* go = rt::GameObject::Create("Button");
  go->AddComponent<rt::RectTransform>();
  w.runtime->BeginBuild();
  auto* button = go->AddComponent<rt::Button>();
  // The click sound is left unset on purpose; the component has to cope with that and not go
  // looking for one.
  go->AddComponent<engine::ButtonClickAudio>();
  w.runtime->EndBuild();
  int clicks = 0;
  button->onClick.Subscribe([&] { ++clicks; });
  button->onClick.Invoke();
  button->onClick.Invoke();
  EXPECT_EQ(clicks, 2) << "the press still reaches the button's other listeners";
  // Looks at each source in the scene, so a source the component might have added itself would be
  // caught too.
  for (rt::AudioSource* source : rt::FindObjectsOfType<rt::AudioSource>())
    EXPECT_FALSE(source->isPlaying()) << source->gameObject()->name();
  EXPECT_FALSE(other->isPlaying());
  w.runtime->DestroyNow(go);
  // Neither the presses nor the destruction of an unwired button may log a warning or anything
  // worse.
  for (const auto& [level, line] : w.log) EXPECT_LT(level, rt::LogLevel::Warning) << line;
}

}  // namespace
}  // namespace ragshot
