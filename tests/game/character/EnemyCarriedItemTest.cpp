/*
 * Follows the items enemies carry, from being shown, through flying off when the carrier is hit,
 * to paying out or being remembered as taken. The first fixture gives ordinary enemies items tied
 * to shared coin and key stores and compares totals around a hit. The second uses enemies holding
 * a single item and looks at the saved value that decides whether the item is still there on the
 * next play. Figures are stepped one frame after being built, before their item is read.
 */
#include <gtest/gtest.h>

#include "game/character/EnemyWorld.h"
#include "game/engine/CoinsData.h"
#include "game/main/GameData.h"

namespace ragshot::test {
namespace {

using character::Enemy;
using character::HoldingEnemy;

struct CarriedItems : ::testing::Test {
  EnemyWorld world;
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(3, 0);
  std::shared_ptr<main::GameData> keys = std::make_shared<main::GameData>(3);

  // Both stores are set whatever the item's kind, so a payment into the wrong one would show up in
  // the totals.
  void Pay(Caring* item) {
    item->_coinsData = coins;
    item->_gameData = keys;
  }
  Enemy* Carrier(EnemyCaring kind, const std::string& name = "Carrier") {
    Enemy* e = world.Figure(name, {0, 0, 0}, [&](Enemy* f) {
      f->_itemType = kind;
      f->_groundLayer = {};
      EnemyWorld::GiveItems(f);
      // Has to follow GiveItems(), which fills the list walked here.
      for (auto& item : f->_caringItems) Pay(item.get());
    });
    world.w.Step();
    return e;
  }
};

TEST_F(CarriedItems, TheChosenItemIsShownAndFliesOffWhenItsCarrierGoesDown) {
  Enemy* e = Carrier(EnemyCaring::Key);
  ASSERT_NE(e->caringItem(), nullptr);
  // Kept in a local because the carrier lets go of the item when hit and caringItem() is null from
  // then on.
  Caring* key = e->caringItem();
  EXPECT_EQ(key->caring(), EnemyCaring::Key);
  for (const auto& item : e->_caringItems)
    EXPECT_EQ(item->gameObject()->activeSelf(), item.get() == key);
  e->MakeAttack({});
  EXPECT_EQ(e->caringItem(), nullptr);
  EXPECT_EQ(key->transform()->parent(), nullptr);
  EXPECT_FALSE(key->_rigidbody->isKinematic());
  EXPECT_GT(key->_rigidbody->velocity().y, 11);
  EXPECT_TRUE(world.w.Logged("Fix requirement"));
}

// Items that vanish in the air after a second of game time, each paying what it holds once.
TEST_F(CarriedItems, AVanishingItemPaysWhatItHoldsOnceAndGoesAway) {
  struct Case {
    EnemyCaring kind;
    int coins, keys;
  };
  for (const Case& c : {Case{EnemyCaring::MoneyCase, 100, 0}, Case{EnemyCaring::Key, 0, 1},
                        Case{EnemyCaring::Pistol, 0, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The stores live through the whole loop, so each case compares differences: the key case
    // starts with the 100 coins of the case before it.
    const int coinsBefore = coins->totalCoins();
    const int keysBefore = keys->totalKeys();
    Enemy* e = Carrier(c.kind);
    Caring* item = e->caringItem();
    e->MakeAttack({});
    // The two steps bracket the one-second delay: nothing is paid at 0.95 s, and it is done by
    // 1.05 s.
    world.w.StepSeconds(0.95);
    EXPECT_FALSE(item->isRewarded());
    world.w.StepSeconds(0.1);
    EXPECT_TRUE(item->isRewarded());
    EXPECT_TRUE(item->_smoke->activeSelf());
    // A second payment would make the money case come to 200 instead of 100.
    item->MakeDissapeare();  // once only
    EXPECT_EQ(coins->totalCoins() - coinsBefore, c.coins);
    EXPECT_EQ(keys->totalKeys() - keysBefore, c.keys);
    world.w.StepSeconds(0.35);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    // The next carrier is built on the same spot, so this one has to be gone first.
    rt::Destroy(e->gameObject());
    world.w.Step();
  }
}

TEST_F(CarriedItems, AMoneyCaseLandingOnSolidGroundVanishesThereAndPaysOnce) {
  // Centred at 0.4 and 0.2 high, the floor has its top at 0.5, which is the height the carrier
  // stands at.
  EnemyWorld::Box("Floor", {0, 0.4f, 0}, {8, 0.2f, 8}, 8);
  Enemy* e = world.Figure("Carrier", {0, 0.5f, 0}, [&](Enemy* f) {
    f->_itemType = EnemyCaring::MoneyCase;
    f->_groundLayer = {};
    f->_caringItems = {EnemyWorld::Item(f->transform(), EnemyCaring::MoneyCase, {0, 0.9f, 0})};
    Pay(f->_caringItems[0].get());
  });
  world.w.Step();
  Caring* item = e->caringItem();
  item->_destroyDelay = 5;  // it must land well before this
  e->MakeAttack({});
  ASSERT_TRUE(world.w.StepUntil([&] { return item->isRewarded(); }, 300));
  EXPECT_EQ(coins->totalCoins(), 100);
  EXPECT_TRUE(item->_smoke->activeSelf());
  // Detached from the item, so hiding the item does not hide the smoke with it.
  EXPECT_EQ(item->_smoke->transform()->parent(), nullptr);
  // Six seconds run past the five-second delay, so the timer also gets its chance to pay again
  // after the landing already did.
  world.w.StepSeconds(6);
  EXPECT_EQ(coins->totalCoins(), 100);
}

// ------------------------------------------------------------------ the taken item is remembered

struct HeldItem : ::testing::Test {
  // The level name is half of the saved key, so the keys written out in these tests must match it.
  EnemyWorld world{"Level 12"};
  HoldingEnemy* Holder(EnemyCaring kind) {
    HoldingEnemy* e = world.Figure<HoldingEnemy>("Robber", {0, 0, 0}, [&](HoldingEnemy* f) {
      f->_groundLayer = {};
      f->_caring = EnemyWorld::Item(f->transform(), kind, {0, 2.1f, 0}, true);
    });
    world.w.Step();
    return e;
  }
};

TEST_F(HeldItem, TakingItIsSavedUnderTheEnemyAndLevelNames) {
  HoldingEnemy* e = Holder(EnemyCaring::MoneyCase);
  // Enemy name, two spaces, level name: renaming either one loses what was saved.
  EXPECT_EQ(e->SavedKey(), "Robber  Level 12");
  EXPECT_FALSE(rt::PlayerPrefs::HasKey("Robber  Level 12"));
  rt::Transform* item = e->heldItem()->transform();
  e->MakeAttack({});
  EXPECT_TRUE(e->isDead());
  EXPECT_EQ(e->transform()->parent(), nullptr);  // detached from its parent
  EXPECT_EQ(item->parent(), nullptr);
  rt::PlayerPrefs::Reset();  // what reached the file
  EXPECT_EQ(rt::PlayerPrefs::GetInt("Robber  Level 12"), 1);
}

TEST_F(HeldItem, OnTheNextPlayATakenItemIsGoneUnlessItIsABalloon) {
  // Set before the figure is built, because the check happens while it starts up.
  rt::PlayerPrefs::SetInt("Robber  Level 12", 1);
  for (auto [kind, kept] :
       {std::pair{EnemyCaring::MoneyCase, false}, std::pair{EnemyCaring::Key, false},
        std::pair{EnemyCaring::Baloon, true}}) {
    SCOPED_TRACE(static_cast<int>(kind));
    HoldingEnemy* e = Holder(kind);
    EXPECT_EQ(e->heldItem() != nullptr, kept);
    // A holding enemy never responds to attention.
    e->MakeAttentionLow();
    e->MakeAtentionHigh();
    // Not calm only means it was alerted; the unchanged Idle state shows that it did not respond.
    EXPECT_FALSE(e->isInCalm());
    EXPECT_EQ(EnemyWorld::State(e), "Idle");
    rt::Destroy(e->gameObject());
    world.w.Step();
  }
}

TEST_F(HeldItem, AnEnemysCaseOrKeyIsRemovedOnlyUnderATakenKey) {
  rt::PlayerPrefs::SetInt("Robber  Level 12", 1);
  // Two things must hold for removal: the kind is a case or key, and a value is saved under this
  // enemy's name. The pistol fails the first, and Somebody, with nothing saved, the second.
  for (auto [kindOf, name, kept] : {std::tuple{EnemyCaring::MoneyCase, "Robber", false},
                                    std::tuple{EnemyCaring::Key, "Robber", false},
                                    std::tuple{EnemyCaring::Pistol, "Robber", true},
                                    std::tuple{EnemyCaring::MoneyCase, "Somebody", true}}) {
    const EnemyCaring kind = kindOf;  // a lambda may not capture a structured binding
    SCOPED_TRACE(std::string(name) + " " + std::to_string(static_cast<int>(kind)));
    Enemy* e = world.Figure(name, {0, 0, 0}, [&](Enemy* f) {
      f->_itemType = kind;
      f->_groundLayer = {};
      EnemyWorld::GiveItems(f);
    });
    world.w.Step();
    EXPECT_EQ(e->caringItem() != nullptr, kept);
    rt::Destroy(e->gameObject());
    world.w.Step();
  }
}

}  // namespace
}  // namespace ragshot::test
