/*
 * Covers what happens once a figure goes limp: the switch from kinematic to simulated bodies, the
 * fade to gray, the death sound and the final removal. The ragdoll tests use a bare Figure and
 * call MakeRagdoll directly, while most cleanup tests fire a real human at a wall. Fade and
 * removal run on timers, so the tests step to just before a deadline, check that nothing has
 * happened, and then allow a short window for the change. Objects expected to vanish are held
 * through rt::Ref, which can be tested after destruction.
 */
#include <gtest/gtest.h>

#include "game/character/CharacterAudio.h"
#include "game/character/ShotFixture.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/render/MeshRenderer.h"

namespace ragshot {
namespace {

using rt::Vector3;
using test::ProbeBullet;
using test::ShotScene;

// A figure of test bodies, kinematic as loaded, with two coloured parts.
struct Figure : character::Character {};

// The bodies are kinematic and without gravity, so the figure hangs where it was built until
// MakeRagdoll frees it.
Figure* MakeFigure(const Vector3& at) {
  test::Ragdoll r = test::Ragdoll::Build(at, "Figure");
  auto* f = r.root->AddComponent<Figure>();
  for (rt::Rigidbody* rb : r.bodies) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
    f->_rigidbodies.emplace_back(rb);
  }
  f->_meshRenderer = r.bodies[1]->gameObject()->AddComponent<rt::MeshRenderer>(
      rt::Mesh::Box(), rt::Color(0.9f, 0.2f, 0.1f));
  f->_otherMeshRenderers.emplace_back(r.bodies[2]->gameObject()->AddComponent<rt::MeshRenderer>(
      rt::Mesh::Sphere(), rt::Color(1, 0.8f, 0.6f)));
  f->_grayColor = rt::Color(0.4f, 0.4f, 0.4f);
  return f;
}

// Compares red, green and blue separately and ignores alpha. Each channel must be within `tol`, so
// errors in different channels cannot cancel out.
bool Near(const rt::Color& a, const rt::Color& b, float tol) {
  return std::fabs(a.r - b.r) < tol && std::fabs(a.g - b.g) < tol && std::fabs(a.b - b.b) < tol;
}

TEST(ShotRagdoll, SwitchFreesEveryBodyWithTheScaledVelocityChangeOnce) {
  ShotScene s;
  Figure* f = MakeFigure({0, 3, 0});
  s.w.Step(3);
  // Set before the switch because the velocity change is multiplied by the time scale in force at
  // that moment.
  TimeManager::SetTimeScale(0.5f);
  f->MakeRagdoll({0, 0, 10}, 2);
  EXPECT_TRUE(f->isRB);
  for (const auto& rb : f->_rigidbodies) {
    EXPECT_FALSE(rb->isKinematic());
    EXPECT_TRUE(rb->useGravity());
    EXPECT_EQ(rb->interpolation(), rt::RigidbodyInterpolation::Interpolate);
    EXPECT_NEAR(rb->velocity().z, 10.0f, 1e-4f);  // 10 x 2 x 0.5
  }
  // A second call on a figure already down must have no effect. If it were applied it would add
  // another 100 x 1 x 0.5, or 50 units/s.
  f->MakeRagdoll({0, 0, 100}, 1);
  EXPECT_NEAR(f->_rigidbody()->velocity().z, 10.0f, 1e-4f);
  // It flies off as one figure.
  s.w.StepSeconds(0.5);
  EXPECT_GT(f->_rigidbody()->transform()->position().z, 1.0f);
}

TEST(ShotRagdoll, DeadFigureFadesToGrayAfterTwoSeconds) {
  ShotScene s;
  Figure* f = MakeFigure({0, 3, 0});
  Figure* late = MakeFigure({5, 3, 0});
  late->_isMakableGray = false;
  ShotScene::MakeGround(0);
  s.w.Step();
  // Serves for both figures, since MakeFigure gives each the same main colour.
  const rt::Color start = f->_meshRenderer->material()->color();
  f->MakeRagdoll({}, 1);
  late->MakeRagdoll({}, 1);
  s.w.StepSeconds(1.9);
  EXPECT_EQ(f->_meshRenderer->material()->color(), start);
  // The flag only puts the fade one frame later.
  ASSERT_TRUE(s.w.StepUntil([&] { return f->_meshRenderer->material()->color() != start; }, 30));
  EXPECT_EQ(late->_meshRenderer->material()->color(), start);
  s.w.Step();
  EXPECT_NE(late->_meshRenderer->material()->color(), start);
  ASSERT_TRUE(s.w.StepUntil([&] { return f->isGray(); }, 300));
  EXPECT_TRUE(Near(f->_meshRenderer->material()->color(), f->_grayColor, 0.005f));
  EXPECT_TRUE(Near(f->_otherMeshRenderers[0]->material()->color(), f->_grayColor, 0.02f));
}

TEST(ShotRagdoll, ColourAsBrightAsTheGrayStillFades) {
  ShotScene s;
  Figure* f = MakeFigure({0, 3, 0});
  // Same grayscale value as the gray: a signed grayscale difference would read zero at once.
  f->_meshRenderer->material()->SetColor(rt::Color(0.4f + 0.3f / 0.299f * 0.114f, 0.4f, 0.1f));
  // The red above works out to about 0.514, and 0.299 x 0.514 + 0.587 x 0.4 + 0.114 x 0.1 is 0.4,
  // the same as this gray. The fade must therefore compare colours, not brightness.
  f->_grayColor = rt::Color(0.4f, 0.4f, 0.4f);
  s.w.Step();
  f->MakeRagdoll({}, 1);
  ASSERT_TRUE(s.w.StepUntil([&] { return f->isGray(); }, 600));
  EXPECT_TRUE(Near(f->_meshRenderer->material()->color(), f->_grayColor, 0.01f));
}

// The figure with the two ends of its sound path: the source that receives a clip and the switch
// that lets sound through.
struct AudioFigure {
  Figure* figure;
  rt::AudioSource* source;
  std::shared_ptr<engine::SenserInfo> sound;
};

AudioFigure MakeAudioFigure(std::vector<rt::AudioClipPtr> deaths) {
  Figure* f = MakeFigure({0, 3, 0});
  auto* source = f->gameObject()->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* player = f->gameObject()->AddComponent<engine::AudioPlay>();
  player->_source = source;
  // Held jointly by the player and the returned struct, so a test can enable sound after the
  // figure is built.
  auto sound = std::make_shared<engine::SenserInfo>(0);
  player->_info = sound;
  auto* audio = f->gameObject()->AddComponent<CharacterAudio>();
  audio->_deathSounds = std::move(deaths);
  f->_audio = audio;
  return {f, source, sound};
}

TEST(ShotRagdoll, GoingDownPlaysADeathSoundOrNothingWithoutOne) {
  ShotScene s;
  auto clip = rt::ClipSynth().Tone(200, 0.1f).Build("Death");
  AudioFigure loud = MakeAudioFigure({clip});
  loud.sound->SetEnable(true);
  loud.figure->MakeRagdoll({}, 1);
  // Looks at the clip assigned to the source, so the test does not depend on audio actually being
  // heard.
  EXPECT_EQ(loud.source->clip(), clip);

  AudioFigure silent = MakeAudioFigure({});
  silent.sound->SetEnable(true);
  silent.figure->MakeRagdoll({}, 1);
  // An empty list of death sounds must not keep the figure from going down.
  EXPECT_TRUE(silent.figure->isRB);
  EXPECT_EQ(silent.source->clip(), nullptr);
}

TEST(ShotCleanup, HumanAskedToGoVanishesInSmokeOnceItLiesStill) {
  ShotScene s;
  ShotScene::MakeGround(8);
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  ShotScene::MakeWall({0, 1, 6}, 8);
  // The human is destroyed during this test, so the final checks go through this reference and no
  // longer touch `b`.
  rt::Ref<rt::GameObject> human = b->gameObject();
  rt::Ref<rt::GameObject> smoke = b->_smoke.get();
  s.w.Step();
  // Aimed at the wall's face, as the aiming ray would; not through it.
  ShotScene::Fire(b, {0, 1, 5.75f}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->isRagdoll; }, 600));
  b->StartMakeDestroy();
  // Just short of the two-second wait after the request. The next check allows 30 more steps for
  // it to run out.
  s.w.StepSeconds(1.9);
  EXPECT_FALSE(b->canBeDestroyed);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->canBeDestroyed; }, 30));
  ASSERT_TRUE(s.w.StepUntil([&] { return smoke->activeSelf(); }, 1200));
  EXPECT_LT(b->_rigidbody()->velocity().magnitude(), 0.2f);
  // Detached from the human, otherwise the smoke would be destroyed together with it.
  EXPECT_EQ(smoke->transform()->parent(), nullptr);
  EXPECT_NEAR(Vector3::Dot(smoke->transform()->forward(), Vector3::up()), 1, 1e-4f);
  s.w.StepSeconds(0.35);
  EXPECT_FALSE(human);
  EXPECT_TRUE(smoke);
  // Brings the time since the smoke appeared to about 1.05 s: the human was gone by 0.35 s, the
  // smoke outlasts it and then goes too.
  s.w.StepSeconds(0.7);
  EXPECT_FALSE(smoke);
}

TEST(ShotCleanup, HumanNeverAskedToGoStays) {
  ShotScene s;
  ShotScene::MakeGround(8);
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  ShotScene::MakeWall({0, 1, 6}, 8);
  rt::Ref<rt::GameObject> human = b->gameObject();
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  // Far longer than the two-second wait in the test above. The one step left out is
  // StartMakeDestroy, so lying still is not enough to remove a human.
  s.w.StepSeconds(8);
  EXPECT_TRUE(b->isRagdoll);
  EXPECT_TRUE(human);
}

TEST(ShotCleanup, PlainShotObjectGoesAtOnce) {
  test::TestWorld w;
  struct PlainShot : ShootingObject {};
  rt::GameObject* go = rt::GameObject::Create("Shot");
  // The base class version of StartMakeDestroy runs here; with no ragdoll to settle, one world
  // step is enough for the object to go.
  go->AddComponent<PlainShot>()->StartMakeDestroy();
  rt::Ref<rt::GameObject> ref = go;
  w.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ragshot
