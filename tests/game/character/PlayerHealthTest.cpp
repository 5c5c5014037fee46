/*
 * Checks that the hit which brings health to zero fails the level, while the damage event fires on
 * each hit, even after that.
 */
#include <gtest/gtest.h>

#include "game/character/MainCharacterHealth.h"
#include "game/level/LevelWorld.h"

namespace ragshot::test {
namespace {

TEST(PlayerHealth, TheHitThatEmptiesItFailsTheLevelAndLaterHitsOnlyFlash) {
  LevelWorld world{{3}};
  world.Load();
  world.w.Step();
  world.gameManager->MakeStarted();
  auto* health = rt::GameObject::Create("Body")->AddComponent<MainCharacterHealth>();
  // Hits of 1 take it through 2, 1 and 0, and the fourth reaches -1, since health is not clamped
  // at zero.
  health->_health = 3;
  int flashes = 0;
  health->OnGetDamage.Subscribe([&] { ++flashes; });

  health->GetDamage(1);
  health->GetDamage(1);
  EXPECT_EQ(flashes, 2);
  EXPECT_FLOAT_EQ(health->Health(), 1);
  EXPECT_FALSE(GameManager::isFailed());
  health->GetDamage(1);
  EXPECT_TRUE(GameManager::isFailed());
  EXPECT_EQ(flashes, 3);

  health->GetDamage(1);
  EXPECT_EQ(flashes, 4);
  EXPECT_FLOAT_EQ(health->Health(), -1);
  EXPECT_TRUE(GameManager::isFailed());
}

}  // namespace
}  // namespace ragshot::test
