/*
 * Checks which store decides the bullet the player fires: the skin store on an ordinary level, the
 * shape store on a bomb level. SkinWorld adds both stores to the player fixture and puts them in
 * one container, so a test selects through the container and reads the result from the loaded
 * human or from a service made for one kind of level.
 */
#include <gtest/gtest.h>

#include "game/character/PlayerWorld.h"
#include "game/engine/store/StoreContainer.h"
#include "game/main/store/BulletSkinUpdateService.h"
#include "game/store/StoreWorld.h"

namespace ragshot {
namespace {

using engine::store::StoreContainer;
using engine::store::StoreType;

// The player of an ordinary or a bomb level, with a skin store and a shape store whose
// products fire the two stub templates.
struct SkinWorld : test::PlayerWorld {
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(0, 0);
  StoreContainer container;
  std::shared_ptr<engine::store::Store> skins, shapes;

  explicit SkinWorld(bool bomb) : PlayerWorld(3, bomb) {
    skins = test::MakeStore(coins, {.products = 2, .templates = {"TestShot", "TestShot2"}});
    shapes = test::MakeStore(coins, {.products = 2,
                                     .slot = 1,
                                     .type = StoreType::Shape,
                                     .templates = {"TestShot", "TestShot2"}});
    // SelectProduct refuses a product that is not owned, so product 1 is given in both stores.
    // Product 0 stays selected, which is why each world starts on "TestShot".
    skins->RewardProduct(1);
    shapes->RewardProduct(1);
    container.m_SkinsStore.stores = {skins};
    container.m_ShapeStore.stores = {shapes};
    container.Inject();
  }
};

TEST(BulletSkinUpdate, SelectingASkinChangesTheLoadedHumanAtOnceAndAShapeDoesNot) {
  SkinWorld s(false);
  ASSERT_EQ(s.loaded()->kind, "TestShot");
  EXPECT_TRUE(s.container.SelectProduct(StoreType::Shape, 0, 1));
  EXPECT_EQ(s.loaded()->kind, "TestShot");
  EXPECT_TRUE(s.container.SelectProduct(StoreType::Skin, 0, 1));
  EXPECT_EQ(s.loaded()->kind, "TestShot2");
  EXPECT_EQ(s.mc->_bulletPrefab, rt::Prefab("TestShot2"));
  // The next reload after a shot fires the new skin too.
  s.Fire();
  s.w.StepSeconds(0.6);
  EXPECT_EQ(s.loaded()->kind, "TestShot2");
}

TEST(BulletSkinUpdate, OnABombLevelTheShapeCounts) {
  SkinWorld s(true);
  EXPECT_TRUE(s.container.SelectProduct(StoreType::Skin, 0, 1));
  EXPECT_EQ(s.loaded()->kind, "TestShot");
  EXPECT_TRUE(s.container.SelectProduct(StoreType::Shape, 0, 1));
  EXPECT_EQ(s.loaded()->kind, "TestShot2");
}

TEST(BulletSkinUpdate, TheServiceReportsTheSelectedTemplateOfItsKind) {
  SkinWorld s(false);
  // Only the shape moves to product 1, so the two services must disagree: ordinary still reads
  // skin 0, bomb reads shape 1.
  s.container.SelectProduct(StoreType::Shape, 0, 1);
  main::store::BulletSkinUpdateService ordinary(false), bomb(true);
  EXPECT_EQ(ordinary.bullet(), rt::Prefab("TestShot"));
  EXPECT_EQ(bomb.bullet(), rt::Prefab("TestShot2"));
  // Starts as a default prefab, so the check at the end holds only if PrefabInit itself notifies
  // the subscriber.
  rt::Prefab told;
  ordinary.onSkinUpdate().Subscribe([&](const rt::Prefab& p) { told = p; });
  ordinary.PrefabInit();
  EXPECT_EQ(told, rt::Prefab("TestShot"));
}

}  // namespace
}  // namespace ragshot
