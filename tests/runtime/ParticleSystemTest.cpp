/*
 * Runs particle effects frame by frame, 60 to the second, and reads the live particles back to
 * check emission, motion, colour, simulation space and stopping. Each test creates its TestWorld
 * before any effect, then sets the fields and steps the world.
 */
#include <gtest/gtest.h>

#include "runtime/animation/ParticleSystem.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

// The awake flag and the seed are set between BeginBuild and EndBuild, so both are in place when
// the build closes. The fixed seed keeps random sizes and lifetimes repeatable.
rt::ParticleSystem* MakeSystem(bool playOnAwake = false) {
  auto* go = rt::GameObject::Create("Effect");
  rt::Runtime::Current().BeginBuild();
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->playOnAwake = playOnAwake;
  ps->randomSeed = 7;
  rt::Runtime::Current().EndBuild();
  return ps;
}

TEST(ParticleSystem, BurstsRateLifetimeAndNonLoopingEnd) {
  test::TestWorld w;
  auto* ps = MakeSystem();
  ps->looping = false;
  ps->duration = 1;
  ps->rateOverTime = 30;
  // The first burst accounts for the 12 particles seen right after Play; the second starts at 0.5
  // s, after the first count at 1/3 s.
  ps->bursts = {{0, 12, 1, 0}, {0.5f, 5, 2, 0.1f}};
  ps->startLifetime = {0.4f, 0.6f};
  ps->Play();
  EXPECT_EQ(ps->particleCount(), 12);
  EXPECT_TRUE(ps->isPlaying());
  w.Step(20);  // 1/3 s: about 10 from the rate, none dead yet
  EXPECT_NEAR(ps->particleCount(), 22, 1);
  w.Step(60);  // past the end: no more emission, everything dies
  EXPECT_FALSE(ps->isEmitting());
  // Now at 140 frames, or 2.33 s. The last particle is born by 1 s and lives at most 0.6 s.
  w.Step(60);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isStopped());
}

TEST(ParticleSystem, StartValuesGravityAndColourOverLife) {
  test::TestWorld w;
  auto* ps = MakeSystem();
  ps->emissionEnabled = false;
  ps->shape = rt::ParticleSystemShapeType::Point;
  ps->startSpeed = 2;
  ps->startSize = {0.5f, 1.5f};
  ps->startLifetime = 2;
  ps->gravityModifier = 1;
  ps->startColor = rt::MinMaxGradient(rt::Color::red());
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->transform()->SetPosition({0, 10, 0});
  ps->Play();
  // An explicit Emit works although automatic emission is switched off.
  ps->Emit(50);
  ASSERT_EQ(ps->particleCount(), 50);
  for (const rt::Particle& p : ps->particles()) {
    EXPECT_GE(p.size, 0.5f);
    EXPECT_LE(p.size, 1.5f);
    EXPECT_NEAR(p.velocity.z, 2, 1e-5);  // along the transform's forward
  }
  // One second is half of the 2 s lifetime, so alpha is halfway from 1 to 0, and the fall of about
  // 4.9 takes y from 10 to near 5.1.
  w.Step(60);
  const rt::Particle& p = ps->particles().front();
  EXPECT_NEAR(p.age, 1, 1e-3);
  EXPECT_NEAR(p.velocity.y, -9.81f, 0.05f);
  EXPECT_NEAR(p.color.a, 0.5f, 0.02f);
  // Green stays 0 because the colour over life multiplies the red start colour; replacing it would
  // give 1.
  EXPECT_FLOAT_EQ(p.color.g, 0);
  EXPECT_LT(p.position.y, 6);
}

TEST(ParticleSystem, LocalSpaceFollowsTheTransformWorldSpaceStays) {
  test::TestWorld w;
  auto* local = MakeSystem();
  auto* world = MakeSystem();
  world->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  for (auto* ps : {local, world}) {
    ps->emissionEnabled = false;
    ps->startSpeed = 0;
    ps->shape = rt::ParticleSystemShapeType::Point;
    ps->Play();
    ps->Emit(1);
    // Moved only after Emit, so both particles were born at the origin.
    ps->transform()->SetPosition({5, 0, 0});
  }
  w.Step();
  EXPECT_NEAR(local->ToWorld(local->particles()[0]).x, 5, 1e-5);
  EXPECT_NEAR(world->ToWorld(world->particles()[0]).x, 0, 1e-5);

  // Stop keeps what is alive; stop-and-clear and Clear remove it.
  local->Stop();
  EXPECT_FALSE(local->isPlaying());
  EXPECT_EQ(local->particleCount(), 1);
  local->Stop(rt::ParticleSystemStopBehavior::StopEmittingAndClear);
  EXPECT_EQ(local->particleCount(), 0);
  world->Clear();
  EXPECT_EQ(world->particleCount(), 0);
}

TEST(ParticleSystem, PlayOnAwakeLoopsAndRespectsTheCap) {
  test::TestWorld w;
  auto* ps = MakeSystem(true);
  ps->rateOverTime = 1000;
  ps->maxParticles = 100;
  ps->duration = 0.5f;
  // Two seconds are four loops of 0.5 s, so time() must have wrapped.
  w.Step(120);
  EXPECT_TRUE(ps->isPlaying());
  EXPECT_EQ(ps->particleCount(), 100);
  EXPECT_LT(ps->time(), 0.5f);
}

}  // namespace
}  // namespace ragshot
