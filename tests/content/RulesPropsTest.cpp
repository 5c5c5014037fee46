/*
 * Fires real shots at buttons and balloons in numbered rule levels, then steps the world and
 * checks when and in what order the props act on the enemies. Each test plays its level first,
 * because the lookups search the loaded level and return null when a prop is absent. Game time
 * read at the press is the zero point for the delays, which come in slots of 0.75 seconds. Hits
 * arrive through an event shared by the whole game, so a handler must be removed before whatever
 * it captures goes away.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "content/RulesEnvironment.h"
#include "game/character/HoldingEnemy.h"
#include "game/character/SpecialEventButton.h"
#include "game/props/Baloon.h"
#include "game/props/FallingBox.h"
#include "game/props/FerrysWheel.h"
#include "game/props/IronBall.h"
#include "game/props/PyrotechnicFirework.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/render/Camera.h"

namespace ragshot {
namespace {

using character::Enemy;
using test::RulesEnvironment;

// The props' rule levels, played for real: the shot strikes the button, the props do the rest.
struct PropRules : RulesEnvironment {
  // Searches the whole level tree, inactive objects included, and gives null when there is no
  // match, so callers assert the result before using it.
  template <class T>
  T* Find() const {
    return level()->GetComponentInChildren<T>(true);
  }
  // The offset runs along the button's own up direction, so the point stays in front of its face
  // however the level tilts it.
  static rt::Vector3 Face(const SpecialEventButton* b) {
    return b->transform()->position() + b->transform()->up() * 0.3f;
  }
  // Game time when the last hostile figure went down (negative while one stands).
  float LastDown() const { return lastDown_; }
  // The handler keeps only the first moment the alive count reads zero: once lastDown_ is set,
  // later hits on fallen figures cannot move it.
  void WatchHits() {
    hitId_ = EnemyCounter::onHitTarget().Subscribe([this](character::Dummy*) {
      if (EnemyCounter::enemyAlive() == 0 && lastDown_ < 0) lastDown_ = rt::Time::time();
    });
  }
  // The handler captures this fixture, so it is dropped before the base class tears the world
  // down.
  void TearDown() override {
    EnemyCounter::onHitTarget().Unsubscribe(hitId_);
    RulesEnvironment::TearDown();
  }

 private:
  float lastDown_ = -1;
  int hitId_ = 0;
};

// The bullet is built by hand here so that the test keeps its pointer and can ask, after the
// press, whether the human went limp.
TEST_F(PropRules, TheShotPressesTheButtonAndItsBoxAndBallDropOnTheGroupInTurn) {
  Play("07");
  WatchHits();
  auto* button = Find<SpecialEventButton>();
  auto* box = Find<FallingBox>();
  auto* ball = Find<IronBall>();
  ASSERT_TRUE(button && box && ball);
  ASSERT_EQ(EnemyCounter::enemyAlive(), 3);
  float pressed = -1;
  auto* shot = rt::Instantiate(rt::Prefab("BulletCharacter"))->GetComponent<BulletCharacter>();
  shot->Initialize(level()->player->position() + rt::Vector3{0, 0, 0.8f}, "");
  w.Step();
  shot->SetTarget(Face(button));
  shot->Shoot();
  ASSERT_TRUE(w.StepUntil([&] { return !button->isArmed(); }, 240));
  pressed = rt::Time::time();
  // The waits below are limited in steps while the delays are measured in game time, so any slow
  // motion left from the shot would use up the steps too early.
  TimeManager::SetTimeScale(1);
  // The human lies pinned on the button.
  EXPECT_TRUE(shot->IsRagdoll());
  // The box takes the first slot, 0.75 s after the press, and the ball the second, at 1.5 s.
  // Checking the ball the moment the box goes proves they do not fall together.
  ASSERT_TRUE(w.StepUntil([&] { return box->isExecuted(); }, 240));
  EXPECT_NEAR(rt::Time::time() - pressed, 0.75f, 0.05f);
  EXPECT_FALSE(ball->isExecuted());
  ASSERT_TRUE(w.StepUntil([&] { return ball->isExecuted(); }, 240));
  EXPECT_NEAR(rt::Time::time() - pressed, 1.5f, 0.05f);
  // Everyone under them goes down, and the level is won with fireworks.
  ASSERT_TRUE(w.StepUntil([&] { return EnemyCounter::enemyAlive() == 0; }, 180));
  auto* fireworks = Find<PyrotechnicFirework>();
  ASSERT_NE(fireworks, nullptr);
  EXPECT_FALSE(fireworks->_firework->activeSelf());
  ASSERT_TRUE(w.StepUntil([&] { return GameManager::isCompleted(); }, 120));
  EXPECT_TRUE(fireworks->_firework->activeSelf());
  // It goes off in the upper half of what the player sees, wherever the level put its pivot.
  rt::Camera* cam = rt::Camera::main();
  ASSERT_NE(cam, nullptr);
  // Viewport coordinates run from 0 to 1 with y rising from the bottom, and a positive z means the
  // point is in front of the camera.
  const rt::Vector3 at = cam->WorldToViewportPoint(fireworks->_firework->transform()->position());
  EXPECT_GT(at.z, 0);
  EXPECT_NEAR(at.x, 0.5f, 0.1f);
  EXPECT_GT(at.y, 0.55f);
  EXPECT_LT(at.y, 0.9f);
  // Each burst has faded out before the show hides: none is cut off mid-air.
  auto bursts = fireworks->_firework->GetComponentsInChildren<rt::ParticleSystem>();
  ASSERT_FALSE(bursts.empty());
  // A burst's last particle can live until its start time plus the longest lifetime: one at 1 s
  // with lifetimes up to 1.5 s needs a show of at least 2.5 s.
  for (const rt::ParticleSystem* ps : bursts)
    for (const rt::ParticleBurst& b : ps->bursts)
      EXPECT_LE(b.time + ps->startLifetime.max, PyrotechnicFirework::kShowSeconds);
  EXPECT_FALSE(GameManager::isFailed());
}

TEST_F(PropRules, AShotThroughTheBalloonDropsItsFigureToTheStreet) {
  Play("08");
  std::vector<Enemy*> floaters = Figures(true);
  ASSERT_EQ(floaters.size(), 2u);
  auto* holder = dynamic_cast<character::HoldingEnemy*>(floaters[0]);
  ASSERT_NE(holder, nullptr);
  auto* balloon = dynamic_cast<Baloon*>(holder->heldItem());
  ASSERT_NE(balloon, nullptr);
  EXPECT_EQ(balloon->_enemy.get(), holder);
  // Read before the shot, so that the comparison at the end shows whether popping the balloon
  // changed the total.
  const int coins =
      data::AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData)->totalCoins();
  Fire(balloon->transform()->position());
  TimeManager::SetTimeScale(1);
  EXPECT_TRUE(balloon->isRewarded());
  EXPECT_TRUE(holder->isDead());
  EXPECT_EQ(EnemyCounter::enemyAlive(), 1);
  w.StepSeconds(2);
  EXPECT_FALSE(balloon->gameObject()->activeSelf());
  EXPECT_LT(holder->hipsRigidbody()->position().y, -5);  // fell to the street
  // A balloon pays nothing.
  EXPECT_EQ(data::AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData)->totalCoins(),
            coins);
  // One of the two floaters is still alive, so the level must go on.
  EXPECT_FALSE(GameManager::isFinished());
}

TEST_F(PropRules, TheButtonKnocksTheTurningFerrisWheelLooseAndItRollsOverTheGroup) {
  Play("09");
  auto* wheel = Find<FerrysWheel>();
  ASSERT_NE(wheel, nullptr);
  rt::Transform* rim = wheel->_target.get();
  const rt::Quaternion start = rim->rotation();
  w.StepSeconds(2);
  // The angle between two rotations never exceeds 180 degrees, so this shows that the rim has
  // moved, not how far it has turned in all.
  EXPECT_GT(rt::Quaternion::Angle(rim->rotation(), start), 15);  // turning
  EXPECT_FALSE(wheel->isHit());
  Fire(Face(Find<SpecialEventButton>()));
  TimeManager::SetTimeScale(1);
  ASSERT_TRUE(w.StepUntil([&] { return wheel->isHit(); }, 120));
  // Taken at the moment of the hit, before the rim rolls away, as the base for the distance it
  // must cover along z.
  const float hubZ = rim->position().z;
  ASSERT_TRUE(w.StepUntil([&] { return GameManager::isCompleted(); }, 60 * 6));
  EXPECT_GT(rim->position().z, hubZ + 6);
  EXPECT_FALSE(GameManager::isFailed());
}

TEST_F(PropRules, OnePressSwingsTheHammerSnapsTheSpringAndRaisesTheThornsInTurn) {
  Play("10");
  WatchHits();
  ASSERT_EQ(EnemyCounter::enemyAlive(), 3);
  // Picks a figure by where it stands, so it must run before the press moves anyone. The windows
  // cannot overlap: 2.5 to 3.7, -2.1 to -0.9 and -5.6 to -4.4.
  auto near = [&](float x) {
    for (Enemy* e : level()->GetComponentsInChildren<Enemy>(true))
      if (std::fabs(e->transform()->position().x - x) < 0.6f) return e;
    return static_cast<Enemy*>(nullptr);
  };
  Enemy* hammered = near(3.1f);
  Enemy* pushed = near(-1.5f);
  Enemy* spiked = near(-5);
  ASSERT_TRUE(hammered && pushed && spiked);
  // One entry per figure, so the size counts different figures however often each is hit.
  std::map<const character::Dummy*, float> down;
  const int id = EnemyCounter::onHitTarget().Subscribe(
      [&](character::Dummy* d) { down[d] = rt::Time::time(); });
  Fire(Face(Find<SpecialEventButton>()));
  TimeManager::SetTimeScale(1);
  const float pressed = rt::Time::time();
  w.StepUntil([&] { return down.size() == 3; }, 60 * 5);
  // The handler writes to a local map, so it goes before the assertion below, which can leave the
  // test early.
  EnemyCounter::onHitTarget().Unsubscribe(id);
  ASSERT_EQ(down.size(), 3u);
  // Each goes down once its own prop has had its turn.
  EXPECT_GT(down[hammered] - pressed, 0.75f);
  EXPECT_GT(down[pushed] - pressed, 1.5f);
  EXPECT_GT(down[spiked] - pressed, 2.25f);
  EXPECT_LT(down[hammered], down[pushed]);
  EXPECT_TRUE(w.StepUntil([&] { return GameManager::isCompleted(); }, 120));
}

TEST_F(PropRules, AnExecutorFromTheFilePressesTheButtonASecondAfterTheStart) {
  // Read before Play, so any game time spent on starting the level counts towards the 1.75
  // seconds.
  const float start = rt::Time::time();
  Play("11");
  auto* box = Find<FallingBox>();
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(w.StepUntil([&] { return box->isExecuted(); }, 240));
  // One second to press, three quarters for the button's first slot.
  EXPECT_NEAR(rt::Time::time() - start, 1.75f, 0.1f);
  EXPECT_TRUE(w.Logged("The function of game object ComponentDebugger is executed."));
  EXPECT_TRUE(w.StepUntil([&] { return GameManager::isCompleted(); }, 240));
}

}  // namespace
}  // namespace ragshot
