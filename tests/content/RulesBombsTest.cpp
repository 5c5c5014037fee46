/*
 * Plays rule levels 12 to 16, with bombs, drums, crates and a boss, and checks who falls, what
 * breaks and whether the level is won. Each test calls Play first, since level() and Figures read
 * the level it loads, then shoots and steps the world until the outcome shows. Shots can slow game
 * time, so the scale is set back to 1 before StepSeconds follows a shot.
 */
#include <gtest/gtest.h>

#include "content/RulesEnvironment.h"
#include "game/character/Bomb.h"
#include "game/character/BombCharacter.h"
#include "game/character/BossEnemy.h"
#include "game/character/ExplodingObject.h"
#include "game/character/MainCharacter.h"
#include "game/character/MetalObjectDestroy.h"
#include "game/character/ObjectDestroy.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/physics/Collider.h"

namespace ragshot {
namespace {

using character::Enemy;
using main::objects::MetalObjectDestroy;
using main::objects::ObjectDestroy;
using rt::Vector3;

struct RulesBombs : test::RulesEnvironment {
  // Ends a test whose enemies are already down: the win comes after a delay, so it is given 120
  // steps (two seconds) at normal speed, and a loss must not be set as well.
  void WinsSoon() {
    TimeManager::SetTimeScale(1);
    EXPECT_TRUE(w.StepUntil([] { return GameManager::isCompleted(); }, 120));
    EXPECT_FALSE(GameManager::isFailed());
  }
};

TEST_F(RulesBombs, ABombAtAGroupBurstsHalfWayAndItsPassengersKnockTheGroupDown) {
  Play("12");
  ASSERT_EQ(Figures(true).size(), 4u);
  Vector3 centre;
  for (Enemy* e : Figures(true)) centre += Chest(e) / 4.0f;
  rt::GameObject* go = rt::Instantiate(rt::Prefab("BombCapsule"));
  auto* bomb = go->GetComponent<Bomb>();
  bomb->Initialize(level()->player->position() + Vector3{0, 0, 0.8f}, "");
  w.Step();
  // Measured after the first step and before the shot, so it is the full way from the gun to the
  // group. If it is 12, the burst must come 5 to 7 from the centre.
  const float distance = Vector3::Distance(bomb->transform()->position(), centre);
  bomb->SetTarget(centre);
  bomb->Shoot();
  ASSERT_TRUE(w.StepUntil([&] { return bomb->isBurst(); }, 120));
  EXPECT_NEAR(Vector3::Distance(bomb->transform()->position(), centre), distance / 2, 1);
  EXPECT_TRUE(w.StepUntil([&] { return Figures(true).empty(); }, 60 * 6))
      << Figures(true).size() << " still standing";
  WinsSoon();
}

TEST_F(RulesBombs, ADrumSetOffSetsOffTheDrumsItsBlastReachesAndTheirEnemies) {
  Play("13");
  // Refs, because a blown drum may be destroyed: the Ref then tests false, where a plain pointer
  // would dangle.
  std::vector<rt::Ref<ExplodingObject>> drums;
  for (ExplodingObject* d : level()->GetComponentsInChildren<ExplodingObject>())
    drums.emplace_back(d);
  ASSERT_EQ(drums.size(), 4u);
  ASSERT_EQ(Figures(true).size(), 2u);
  Enemy* near = Figures(true)[0];
  Enemy* far = Figures(true)[1];
  if (near->transform()->position().x > far->transform()->position().x) std::swap(near, far);
  Fire(drums[0]->transform()->position() + Vector3{0, 0.2f, 0});
  TimeManager::SetTimeScale(1);
  w.StepSeconds(0.5);
  // The shot hits drum 0 and the blast carries on to 1 and 2. A drum already destroyed counts as
  // exploded; drum 3 lies out of reach, so it must both exist and be whole.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(!drums[i] || drums[i]->isExplode()) << i;
  EXPECT_TRUE(near->isDead());
  EXPECT_TRUE(drums[3] && !drums[3]->isExplode());
  EXPECT_FALSE(far->isDead());
}

TEST_F(RulesBombs, AShotBreaksTheCrateItStrikesAndTheMissionCounts) {
  Play("14");
  auto stats = data::AssetDatabase::Get<metagame::GameStatistics>(content::assets::kGameStatistics);
  const int before = stats->GetValue(ObjectDestroy::kStatisticBroken);
  std::vector<ObjectDestroy*> crates = level()->GetComponentsInChildren<ObjectDestroy>();
  ASSERT_EQ(crates.size(), 2u);
  Fire(crates[0]->transform()->position());
  // The flung body may break either crate or both, hence the "or" here and the lower bound on the
  // count.
  EXPECT_TRUE(crates[0]->isDestroyed() || crates[1]->isDestroyed());
  EXPECT_GE(stats->GetValue(ObjectDestroy::kStatisticBroken), before + 1);
  EXPECT_FALSE(GameManager::isFinished());  // a crate is no enemy
}

TEST_F(RulesBombs, SteelOnADrumFallsWhenTheDrumBlowsAndStaysWhole) {
  Play("15");
  auto* steel = level()->GetComponentInChildren<MetalObjectDestroy>();
  rt::Ref<ExplodingObject> drum(level()->GetComponentInChildren<ExplodingObject>());
  ASSERT_TRUE(steel && drum);
  w.StepSeconds(0.5);
  const float y = steel->transform()->position().y;
  Fire(drum->transform()->position());
  TimeManager::SetTimeScale(1);
  w.StepSeconds(1.5);
  EXPECT_FALSE(drum);
  EXPECT_FALSE(steel->isDestroyed());
  EXPECT_LT(steel->transform()->position().y, y - 0.5f);
  EXPECT_TRUE(Figures(true).empty());  // the enemy beside the drum went down in the blast
  WinsSoon();
}

TEST_F(RulesBombs, TheBossTakesThreeHitsJumpsTwiceAndItsFallWinsTheLevel) {
  Play("16");
  EXPECT_EQ(EnemyCounter::enemyAlive(), 1);  // the boss is the level's one enemy
  auto* boss = level()->GetComponentInChildren<BossEnemy>();
  ASSERT_NE(boss, nullptr);
  std::vector<Vector3> spots;
  for (int hit = 0; hit < 3; ++hit) {
    ASSERT_TRUE(w.StepUntil(
        [&] {
          // Reset on every step, since a hit may slow time and the jump could then outlast the 600
          // steps.
          TimeManager::SetTimeScale(1);
          return !boss->isJumpPending();
        },
        60 * 10));
    spots.push_back(boss->transform()->parent()->position());
    rt::Collider* chest =
        boss->transform()->Find("Hips/Chest")->gameObject()->GetComponent<rt::Collider>();
    Fire(chest->bounds().center);
    // Each hit takes one: 2, 1, then 0 left, so the boss starts with 3 and the third shot kills
    // it.
    EXPECT_EQ(boss->currentHealth(), 2 - hit) << "hit " << hit;
  }
  EXPECT_NEAR(spots[1].x, -3, 0.05f);
  EXPECT_NEAR(spots[2].x, 3, 0.05f);
  EXPECT_TRUE(boss->isDead());
  WinsSoon();
}

}  // namespace
}  // namespace ragshot

namespace ragshot {
namespace {

TEST_F(RulesBombs, EachBombShotPutsTheOlderBombsSettledPassengersToRest) {
  Play("12");
  MainCharacter* player = level()->_mainCharacter;
  ASSERT_NE(player, nullptr);
  auto shoot = [&] {
    ASSERT_TRUE(w.StepUntil([&] { return player->currentBullet() != nullptr; }, 120));
    player->Shoot();
  };
  shoot();
  ASSERT_EQ(player->_bulletsPhysics.size(), 1u);
  auto* first = dynamic_cast<Bomb*>(player->_bulletsPhysics.front().get());
  ASSERT_NE(first, nullptr);
  // Its passengers land and come to rest.
  w.StepUntil(
      [&] {
        // The condition stays false, so all 480 steps run; it is there to hold the time scale at 1
        // throughout.
        TimeManager::SetTimeScale(1);
        return false;
      },
      60 * 8);
  ASSERT_TRUE(first->isBurst());
  EXPECT_EQ(first->passengersAwake(), first->_bombCharacters.size());
  shoot();
  EXPECT_EQ(player->_bulletsPhysics.size(), 2u);
  // Five passengers would get six steps, so even if all of them are at rest the last has had its
  // turn.
  w.Step(static_cast<int>(first->_bombCharacters.size()) + 1);
  // The settled ones left the physics world, one a frame; any still sliding wait for the next
  // shot.
  size_t resting = 0;
  for (const auto& p : first->_bombCharacters) {
    if (!p->isAtRest()) continue;
    ++resting;
    EXPECT_FALSE(p->_rigidbody()->enabled());
  }
  EXPECT_GE(resting, 1u);
  EXPECT_EQ(first->passengersAwake(), first->_bombCharacters.size() - resting);
  EXPECT_EQ(first->IsPhysicsDisabled(), resting == first->_bombCharacters.size());
  // The next shot drops a bomb at rest from the list the player walks.
  const bool done = first->IsPhysicsDisabled();
  TimeManager::SetTimeScale(1);
  shoot();
  // Two bombs plus the new one make 3; a first bomb fully at rest is dropped, leaving 2.
  EXPECT_EQ(player->_bulletsPhysics.size(), done ? 2u : 3u);
}

}  // namespace
}  // namespace ragshot
