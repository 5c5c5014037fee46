// The time scales of two shots with the real camera controller: a chased shot at the first of
// two enemies, then the last shot.
#include <gtest/gtest.h>

#include "game/camera/ShotWorld.h"
#include "game/character/ShotFixture.h"

namespace ragshot {
namespace {

using rt::Vector3;
using test::FakeEnemy;
using test::ProbeBullet;
using test::ShotScene;

// Shared setup for both tests. The members are initialised in the order they are declared, so the
// world exists before the constructor body places the enemies in it.
struct Road {
  test::ShotWorld world;
  std::shared_ptr<metagame::GameStatistics> stats =
      std::make_shared<metagame::GameStatistics>(0, 8);
  FakeEnemy* first;
  FakeEnemy* last;

  // Static, because the constructor calls it to build the first member, when the rest of the
  // object is not yet set up.
  static main::level::Settings Chased() {
    main::level::Settings s;
    s.camerasNames = {"Bullet"};
    return s;
  }
  Road() : world(Chased(), 2) {
    first = ShotScene::BuildEnemy({-2, 1.3f, 20}, "Body", nullptr);
    last = ShotScene::BuildEnemy({2, 1.3f, 20}, "Head", nullptr);
    first->counted = last->counted = true;
    world.Start();
  }

  // As the player fires a shot aimed at `enemy`.
  ProbeBullet* Fire(FakeEnemy* enemy) {
    // Both bullets get the same statistics object, so the numbers of successive shots add up in
    // one place.
    ProbeBullet* b = ShotScene::BuildBullet({0, 1.3f, 0.5f}, stats);
    b->_lastShootSpeed = rt::AnimationCurve::Constant(0, 1, 1);
    world.w.Step();
    // The target is stored first, then the controller hears of the shot before the bullet does.
    // Shoot comes last, so both know the target when the flight starts.
    b->SetTarget(enemy->transform()->position());
    world.controller->OnShootTarget(b->transform(), enemy->transform());
    b->OnShootTarget();
    b->Shoot();
    return b;
  }
  float scale() const { return rt::Time::timeScale(); }
};

TEST(ShotRoad, ChasedShotSlowsAtHalfWayAndImpactThenTimeReturnsAfterTheView) {
  Road r;
  ProbeBullet* b = r.Fire(r.first);
  EXPECT_FLOAT_EQ(r.scale(), 1);
  ASSERT_TRUE(r.world.w.StepUntil([&] { return b->isFlightHalf; }, 600));
  EXPECT_FLOAT_EQ(r.scale(), 0.2f);
  EXPECT_EQ(r.world.live(), "Bullet");
  ASSERT_TRUE(r.world.w.StepUntil([&] { return b->isRagdoll; }, 1200));
  EXPECT_EQ(r.first->attacks, 1);
  EXPECT_FLOAT_EQ(r.scale(), 0.07f);
  EXPECT_EQ(r.world.live(), "Target");
  // The return routine runs in real time: 1.5 s whatever the slow motion.
  r.world.w.StepSeconds(1.4);
  EXPECT_FLOAT_EQ(r.scale(), 0.07f);
  // 1.4 s plus 0.2 s passes the 1.5 s mark. Counted in scaled time at 0.07, the wait would take
  // about 21 s and the scale would still be slow here.
  r.world.w.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(r.scale(), 1);
  EXPECT_EQ(r.world.live(), "CharacterBack");
}

TEST(ShotRoad, LastShotIsChasedInSlowMotionAndTheFinalHitGoesDeeper) {
  Road r;
  ProbeBullet* b = r.Fire(r.first);
  ASSERT_TRUE(r.world.w.StepUntil([&] { return b->isRagdoll; }, 1200));
  // Waiting 1.6 s lets the first view end, so the 0.2 seen after the next shot can only come from
  // that shot.
  r.world.w.StepSeconds(1.6);
  ASSERT_FLOAT_EQ(r.scale(), 1);

  ProbeBullet* lastShot = r.Fire(r.last);
  EXPECT_FLOAT_EQ(r.scale(), 0.2f);  // the last-enemy chase starts at once
  EXPECT_EQ(r.world.live(), "LastBullet");
  EXPECT_FALSE(lastShot->_wave->activeSelf());
  ASSERT_TRUE(r.world.w.StepUntil([&] { return lastShot->isFlightClose; }, 1200));
  // Coming close does not change the scale; it drops from 0.2 to 0.05 only by the time of the hit.
  EXPECT_FLOAT_EQ(r.scale(), 0.2f);
  ASSERT_TRUE(r.world.w.StepUntil([&] { return lastShot->isRagdoll; }, 1200));
  EXPECT_EQ(r.last->attacks, 1);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 0);
  EXPECT_FLOAT_EQ(r.scale(), 0.05f);
  EXPECT_EQ(r.stats->GetValue(0), 2);
  EXPECT_EQ(r.stats->GetValue(5), 1);
  r.world.w.StepSeconds(1.4);
  EXPECT_FLOAT_EQ(r.scale(), 0.05f);
  r.world.w.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(r.scale(), 1);
  EXPECT_EQ(r.world.live(), "CharacterBack");
}

}  // namespace
}  // namespace ragshot
