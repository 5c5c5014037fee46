/*
 * Plays a boss fight without a level: hits go in through the chest part, and health, jumps and
 * signals are read back from the boss. Build must run first in every test, since it creates the
 * boss and its jump points and subscribes the two counters. Time is then stepped past or into a
 * jump to see which hits count.
 */
#include <gtest/gtest.h>

#include "content/BombsWorld.h"
#include "game/camera/CameraController.h"
#include "game/character/BossEnemy.h"
#include "game/character/BossPart.h"
#include "game/character/HealthBar.h"
#include "runtime/physics/Rigidbody.h"

namespace ragshot {
namespace {

using rt::Vector3;

// The full time from a hit to the landing. Tests add 0.2 s so that frame rounding cannot leave the
// boss in the air.
constexpr float kJumpWhole =
    BossEnemy::kJumpDelay + BossEnemy::kJumpWindUp + BossEnemy::kJumpDuration;

struct Boss : ::testing::Test, test::BombsWorld {
  BossEnemy* boss = nullptr;
  std::vector<rt::GameObject*> points;
  int oneHP = 0, counted = 0;
  int oneHPId = 0, countedId = 0;

  void Build(int healthPoints, int jumpPoints) {
    EnemyCounter::Initialize(1);  // a boss level counts its boss as its one enemy
    boss = Make<BossEnemy>("Boss", {0, 0, 10});
    // Set before the first step, so the boss's first frame already sees the test's value.
    boss->_healthPoints = healthPoints;
    for (int i = 0; i < jumpPoints; ++i) {
      points.push_back(rt::GameObject::Create("Jump" + std::to_string(i)));
      // The first point is at x = -4 and later ones at x = 4, so with two points each jump ends
      // somewhere different.
      points.back()->transform()->SetPosition({i == 0 ? -4.0f : 4.0f, 0, 12});
      boss->_jumpPoints.emplace_back(points.back()->transform());
    }
    oneHPId = BossEnemy::onOneHP.Subscribe([this] { ++oneHP; });
    countedId = EnemyCounter::onHitTarget().Subscribe([this](character::Dummy*) { ++counted; });
    w.Step();
  }
  // The signals outlive the test and their handlers capture this, so a handler left subscribed
  // would later write into a destroyed fixture.
  ~Boss() {
    BossEnemy::onOneHP.Unsubscribe(oneHPId);
    EnemyCounter::onHitTarget().Unsubscribe(countedId);
  }
  // Goes through the body part, the way a shot would, instead of changing the boss's health
  // directly.
  void HitChest() {
    boss->transform()->Find("Hips/Chest")->gameObject()->GetComponent<BossPart>()->OnHit();
  }
  // A jump moves the parent object, so the position is read there.
  Vector3 Where() const { return boss->transform()->parent()->position(); }
};

TEST_F(Boss, ThreeHitPointsTwoJumpsThenDownAndCounted) {
  Build(3, 2);
  rt::GameObject* cameraObject = rt::GameObject::Create("Camera");
  auto* camera = cameraObject->AddComponent<CameraController>();
  // Gives the camera a frame to come up before the hit that it has to notice.
  w.Step();
  HealthBar* bar = boss->_healthBar.get();
  ASSERT_NE(bar, nullptr);
  for (rt::Rigidbody* rb : boss->GetComponentsInChildren<rt::Rigidbody>())
    EXPECT_TRUE(rb->isKinematic());

  HitChest();
  EXPECT_EQ(boss->currentHealth(), 2);
  EXPECT_NEAR(bar->currentValue(), 2.0f / 3, 1e-5f);
  EXPECT_FALSE(boss->isJumping());
  w.StepSeconds(kJumpWhole + 0.2);
  EXPECT_LT(Vector3::Distance(Where(), points[0]->transform()->position()), 0.01f);
  EXPECT_FALSE(boss->isJumping());
  EXPECT_EQ(oneHP, 0);

  HitChest();
  EXPECT_EQ(oneHP, 1);
  EXPECT_TRUE(camera->_bossIsOneHP);  // the camera keeps the last shot for the boss's end
  w.StepSeconds(kJumpWhole + 0.2);
  EXPECT_LT(Vector3::Distance(Where(), points[1]->transform()->position()), 0.01f);

  // Compared as a difference, so the test does not depend on the counter's starting value.
  const int before = stats->GetValue(BossEnemy::kStatisticBosses);
  HitChest();
  EXPECT_TRUE(boss->isDead());
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 0);  // the level's win signal
  EXPECT_EQ(stats->GetValue(BossEnemy::kStatisticBosses), before + 1);
  EXPECT_FALSE(bar->gameObject()->activeSelf());
  for (rt::Rigidbody* rb : boss->GetComponentsInChildren<rt::Rigidbody>())
    EXPECT_FALSE(rb->isKinematic());
  HitChest();  // a fallen boss takes no more
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(oneHP, 1);
}

TEST_F(Boss, AHitBeforeTheJumpCountsAHitDuringItDoesNot) {
  Build(3, 2);
  HitChest();
  w.StepSeconds(1);
  HitChest();  // still standing: counts, and one hit point is left
  EXPECT_EQ(boss->currentHealth(), 1);
  EXPECT_EQ(oneHP, 1);
  // This is 2.5 s after the first hit, so the second hit did not put off the jump already pending.
  w.StepSeconds(1.5);  // the first jump is under way
  ASSERT_TRUE(boss->isJumping());
  HitChest();
  EXPECT_EQ(boss->currentHealth(), 1);
  EXPECT_FALSE(boss->isDead());
}

TEST_F(Boss, OneHitPointFallsAtTheFirstHitWithoutTheOneHitPointSignal) {
  // Health goes from 1 straight to 0. No hit leaves it at one, so the signal has no occasion to
  // fire.
  Build(1, 2);
  HitChest();
  EXPECT_TRUE(boss->isDead());
  EXPECT_EQ(counted, 1);
  EXPECT_EQ(oneHP, 0);
  // Waits out a whole jump, so one wrongly scheduled by the fatal hit would show in the position.
  w.StepSeconds(kJumpWhole);
  EXPECT_LT(Vector3::Distance(Where(), {0, 0, 10}), 0.01f);  // no jump after the fall
}

}  // namespace
}  // namespace ragshot
