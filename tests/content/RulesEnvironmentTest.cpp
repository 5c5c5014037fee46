/*
 * Plays rule levels 01 to 06 and checks the outcomes of basic play: winning, losing, an enemy's
 * alert and attack, a fall from a ledge, rewards and a moving platform. Each test loads its level
 * with Play, shoots or just lets time run, then steps until the result shows. The win delay is
 * measured in game time rather than in steps, as a shot may slow the clock.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "content/RulesEnvironment.h"
#include "game/character/HoldingEnemy.h"
#include "game/engine/CoinsData.h"
#include "game/main/GameData.h"

namespace ragshot {
namespace {

using character::Enemy;
using main::level::LevelsManager;
using test::RulesEnvironment;

TEST_F(RulesEnvironment, ThreeEnemiesShotDownWinThreeQuartersOfASecondLater) {
  Play("01");
  ASSERT_EQ(Figures(true).size(), 3u);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 3);
  // Game time when the last one goes down, whichever shot (or tumbling body) does it.
  float lastDown = -1;
  // The count is tested inside the handler and lastDown is set once, so later hits on bodies
  // already down do not move the time.
  const int id = EnemyCounter::onHitTarget().Subscribe([&](character::Dummy*) {
    if (EnemyCounter::enemyAlive() == 0 && lastDown < 0) lastDown = rt::Time::time();
  });
  // Asks for the standing figures anew before each shot, as one body may knock down several; six
  // shots leave room for misses.
  for (int shot = 0; shot < 6 && !Figures(true).empty(); ++shot) Fire(Chest(Figures(true)[0]));
  // The handler refers to locals, so it is removed before an ASSERT can leave the test.
  EnemyCounter::onHitTarget().Unsubscribe(id);
  ASSERT_EQ(EnemyCounter::enemyAlive(), 0);
  ASSERT_GE(lastDown, 0);
  ASSERT_FALSE(GameManager::isCompleted());
  // The win waits 0.75 s of game time (slowed or not by the shot).
  w.StepUntil([&] { return rt::Time::time() >= lastDown + 0.7f; });
  // If the last one falls at 10.0, there must be no win at 10.7 and there must be one at 10.8, on
  // either side of the 0.75.
  EXPECT_FALSE(GameManager::isCompleted());
  w.StepUntil([&] { return rt::Time::time() >= lastDown + 0.8f; });
  EXPECT_TRUE(GameManager::isCompleted());
  EXPECT_FALSE(GameManager::isFailed());
}

TEST_F(RulesEnvironment, ShootingTheHostageLosesTheLevel) {
  Play("02");
  ASSERT_EQ(Figures(false).size(), 1u);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 2);  // the hostage is not counted
  Fire(Chest(Figures(false)[0]));
  EXPECT_TRUE(GameManager::isFailed());
  EXPECT_FALSE(GameManager::isCompleted());
  EXPECT_TRUE(w.Logged("LOOOST"));
}

TEST_F(RulesEnvironment, AnAlertedPistolEnemyRunsItsRouteThenWoundsThePlayer) {
  Play("03");
  Enemy* gunman = Figures(true).at(0);
  MainCharacterHealth* health = level()->playerHealth;
  ASSERT_NE(health, nullptr);
  const float full = health->Health();
  ASSERT_EQ(gunman->tasks().size(), 1u);
  EXPECT_TRUE(gunman->isInCalmHigh());
  // A shot landing on the ground beside it alerts it.
  Fire(gunman->transform()->position() + rt::Vector3{1.5f, 0, -1});
  TimeManager::SetTimeScale(1);
  EXPECT_FALSE(gunman->isDead());
  EXPECT_FALSE(gunman->isInCalmHigh());
  ASSERT_TRUE(w.StepUntil([&] { return gunman->isRunning(); }, 180));
  // The pointer reads 1 while the single task (index 0) is still being run, so it moves on when a
  // task starts, not when it ends.
  EXPECT_EQ(gunman->taskPointer(), 1);
  ASSERT_TRUE(w.StepUntil([&] { return !gunman->isRunning(); }, 180));
  EXPECT_LT(rt::Vector3::Distance(gunman->transform()->position(), {2.5f, 0, 12}), 0.05f);
  EXPECT_TRUE(gunman->isShooting());
  // It keeps firing at the player: every hit takes one off, the last one loses the level.
  EXPECT_TRUE(w.StepUntil([&] { return health->Health() < full; }, 600));
  // The first wound alone must not end the level; the wait that follows covers the remaining hits,
  // up to 1200 steps.
  EXPECT_FALSE(GameManager::isFinished());
  EXPECT_TRUE(w.StepUntil([&] { return GameManager::isFailed(); }, 60 * 20));
  EXPECT_LE(health->Health(), 0);
}

TEST_F(RulesEnvironment, APathWalkerStepsOffTheLedgeAndGoesDownCounted) {
  Play("04");
  ASSERT_EQ(EnemyCounter::enemyAlive(), 2);
  Enemy* walker = nullptr;
  for (Enemy* e : Figures(true))
    if (e->transform()->position().x < 0) walker = e;
  ASSERT_NE(walker, nullptr);
  const float startZ = walker->transform()->position().z;
  w.StepSeconds(1);
  EXPECT_GT(walker->transform()->position().z, startZ + 0.5f);  // walking toward the edge
  EXPECT_FALSE(walker->isDead());
  ASSERT_TRUE(w.StepUntil([&] { return walker->isDead(); }, 60 * 8));
  EXPECT_GT(walker->transform()->position().z, 10);  // past the roof's edge
  EXPECT_EQ(EnemyCounter::enemyAlive(), 1);
  // Its body falls to the street below.
  w.StepSeconds(2);
  // Height is read at the hips body, which physics moves once the figure is a ragdoll.
  EXPECT_LT(walker->hipsRigidbody()->position().y, -3);
  EXPECT_FALSE(GameManager::isFinished());
}

TEST_F(RulesEnvironment, TheMoneyCasePaysItsCoinsAndTheKeyAddsAKeyWhenTheyVanish) {
  Play("05");
  auto coins = data::AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData);
  auto game = data::AssetDatabase::Get<main::GameData>(content::assets::kGameData);
  const int coinsBefore = coins->totalCoins();
  const int keysBefore = game->totalKeys();
  std::vector<Caring*> items;
  // Items are gathered while both carriers stand, since Figures leaves out the dead.
  for (Enemy* e : Figures(true)) {
    ASSERT_NE(e->caringItem(), nullptr) << e->gameObject()->name();
    items.push_back(e->caringItem());
  }
  ASSERT_EQ(items.size(), 2u);
  for (int shot = 0; shot < 4 && !Figures(true).empty(); ++shot) Fire(Chest(Figures(true)[0]));
  ASSERT_TRUE(Figures(true).empty());
  TimeManager::SetTimeScale(1);
  ASSERT_TRUE(
      w.StepUntil([&] { return items[0]->isRewarded() && items[1]->isRewarded(); }, 60 * 3));
  EXPECT_EQ(coins->totalCoins(), coinsBefore + 40);
  // Keys stop at 3: a count of 1 becomes 2, but 3 stays 3.
  EXPECT_EQ(game->totalKeys(), std::min(keysBefore + 1, 3));
}

TEST_F(RulesEnvironment, TheMovingPlatformCarriesItsKinematicBodyAlongItsPath) {
  Play("06");
  rt::GameObject* platform = nullptr;
  for (rt::Transform* t : level()->transform()->children())
    if (t->gameObject()->name() == "MovingPlatform") platform = t->gameObject();
  ASSERT_NE(platform, nullptr);
  auto* body = platform->GetComponent<rt::Rigidbody>();
  ASSERT_TRUE(body->isKinematic());
  std::vector<float> xs;
  // Eight samples of a quarter second make 2 s, enough at 2 m/s to travel 4 m, the length of the
  // path from -2 to 2.
  for (int i = 0; i < 8; ++i) {
    w.StepSeconds(0.25);
    const rt::Vector3 p = body->position();
    EXPECT_NEAR(p.z, 8, 0.05f);
    EXPECT_NEAR(p.y, 0.25f, 0.05f);
    EXPECT_GE(p.x, -2.05f);
    EXPECT_LE(p.x, 2.05f);
    // The body follows the transform the mover drives.
    EXPECT_LT(rt::Vector3::Distance(p, platform->transform()->position()), 0.2f);
    xs.push_back(p.x);
  }
  // 4 m out at 2 m/s, then back: it passes both halves of its path.
  EXPECT_GT(*std::max_element(xs.begin(), xs.end()), 1);
  EXPECT_LT(*std::min_element(xs.begin(), xs.end()), -1);
}

}  // namespace
}  // namespace ragshot
