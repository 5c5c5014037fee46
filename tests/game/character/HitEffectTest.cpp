/*
 * Checks the feedback a hit gives: a particle effect that detaches from its moving parent, and
 * character sounds picked from clip lists. The effect test moves the parent before and after the
 * first play to show where the effect stays. The audio tests build a figure with MakeVoice, fill
 * its lists from Clips, and read the chosen clip back from the audio source.
 */
#include <gtest/gtest.h>

#include <map>

#include "game/character/CharacterAudio.h"
#include "game/character/HitEffect.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

TEST(HitEffect, StaysWhereItWasReleasedAndReplaysThereAtTheNewScale) {
  test::TestWorld w;
  rt::GameObject* shot = rt::GameObject::Create("Shot");
  rt::GameObject* go = rt::GameObject::Create("HitEffect", shot->transform());
  go->transform()->SetLocalPosition({0, 0.5f, 0});
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->playOnAwake = false;
  ps->looping = false;
  // Emission of 0.2 s plus a particle lifetime of 0.1 s ends well within the 0.5 s stepped below.
  ps->duration = 0.2f;
  ps->startLifetime = 0.1f;
  ps->Stop(rt::ParticleSystemStopBehavior::StopEmittingAndClear);
  // Added after the particle system, because the effect looks for it on its own object as it is
  // added.
  auto* effect = go->AddComponent<HitEffect>();
  EXPECT_EQ(effect->_particleSystem.get(), ps);  // found on its own object
  shot->transform()->SetPosition({0, 0, 10});
  w.Step();
  EXPECT_FALSE(ps->isPlaying());

  // Detaching must keep the world position: the parent at z = 10 plus the local offset of 0.5 in y
  // gives (0, 0.5, 10).
  effect->MakeEffect(1);
  EXPECT_EQ(go->transform()->parent(), nullptr);
  EXPECT_EQ(go->transform()->localScale(), Vector3::one());
  EXPECT_TRUE(ps->isPlaying());
  const Vector3 impact = go->transform()->position();
  EXPECT_EQ(impact, Vector3(0, 0.5f, 10));
  shot->transform()->SetPosition({0, 0, 30});
  w.StepSeconds(0.5);
  EXPECT_EQ(go->transform()->position(), impact);
  EXPECT_FALSE(ps->isPlaying());

  // By now the effect has no parent, so a replay must change the scale and leave the position
  // alone.
  effect->MakeEffect(2);
  EXPECT_EQ(go->transform()->position(), impact);
  EXPECT_EQ(go->transform()->localScale(), Vector3(2, 2, 2));
  EXPECT_TRUE(ps->isPlaying());
}

struct Voice {
  rt::AudioSource* source;
  CharacterAudio* audio;
  std::shared_ptr<engine::SenserInfo> sound;
};

// Builds the chain from CharacterAudio through AudioPlay to the source. The order matters, since
// CharacterAudio picks up the player when it is added. Play on awake is off, so sound starts only
// when a test asks for it.
Voice MakeVoice() {
  rt::GameObject* go = rt::GameObject::Create("Figure");
  auto* source = go->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* player = go->AddComponent<engine::AudioPlay>();
  player->_source = source;
  auto sound = std::make_shared<engine::SenserInfo>(0);
  sound->SetEnable(true);
  player->_info = sound;
  auto* audio = go->AddComponent<CharacterAudio>();  // takes the player on its object
  return {source, audio, sound};
}

// Makes new clip objects on each call, so lists can be told apart by pointer even where their
// names match, as with two lists that both hold "Clip0".
std::vector<rt::AudioClipPtr> Clips(int n) {
  std::vector<rt::AudioClipPtr> out;
  for (int i = 0; i < n; ++i)
    out.push_back(
        rt::ClipSynth().Tone(200.0f + 50.0f * i, 0.05f).Build("Clip" + std::to_string(i)));
  return out;
}

// An even pick gives about 200 of 600 plays per clip. The bounds allow 141 to 259, roughly five
// standard deviations either way, so chance failures are very unlikely.
TEST(HitCharacterAudio, PicksEveryClipOfAListUniformly) {
  test::TestWorld w;
  Voice v = MakeVoice();
  v.audio->_hitSounds = Clips(3);
  std::map<const rt::AudioClip*, int> counts;
  for (int i = 0; i < 600; ++i) {
    v.audio->PlayHitSound();
    counts[v.source->clip().get()]++;
  }
  ASSERT_EQ(counts.size(), 3u);
  for (auto& [clip, n] : counts) {
    EXPECT_NE(clip, nullptr);
    EXPECT_GT(n, 140);
    EXPECT_LT(n, 260);
  }
}

TEST(HitCharacterAudio, EachListPlaysItsOwnClipsAndEmptyOrUnsetPlaysNothing) {
  test::TestWorld w;
  Voice v = MakeVoice();
  auto hit = Clips(1), death = Clips(2), shoot = Clips(1);
  v.audio->_hitSounds = hit;
  // One entry per list makes the random pick predictable.
  v.audio->_deathSounds = {death[1]};
  v.audio->_shootSound = shoot;
  v.audio->PlayShootSound();
  EXPECT_EQ(v.source->clip(), shoot[0]);
  v.audio->PlayDeathSound();
  EXPECT_EQ(v.source->clip(), death[1]);
  v.audio->PlayHitSound();
  EXPECT_EQ(v.source->clip(), hit[0]);

  // The clip from the last hit stays on the source, which shows that these calls did not touch it.
  v.audio->PlaySound(std::vector<rt::AudioClipPtr>{});
  v.audio->PlaySound(rt::AudioClipPtr{});
  EXPECT_EQ(v.source->clip(), hit[0]);
}

TEST(HitCharacterAudio, SoundSettingOffPlaysNothing) {
  test::TestWorld w;
  Voice v = MakeVoice();
  v.sound->SetEnable(false);
  v.audio->_shootSound = Clips(2);
  v.audio->PlayShootSound();
  EXPECT_EQ(v.source->clip(), nullptr);
  EXPECT_FALSE(v.source->isPlaying());
}

}  // namespace
}  // namespace ragshot
