/*
 * Hangs an enemy from a balloon and drops loose boxes on it to see which contacts pop it. A box on
 * layer 0 must reward once, kill the holder and later hide the balloon; boxes on other layers must
 * change nothing. The balloon, its holder and the coin store are linked by hand in the setup, and
 * the tests then read the results from each of them.
 */
#include <gtest/gtest.h>

#include "game/character/EnemyWorld.h"
#include "game/engine/CoinsData.h"
#include "game/props/Baloon.h"
#include "runtime/physics/Collision.h"

namespace ragshot::test {
namespace {

using character::HoldingEnemy;

// A figure hanging in the air from a balloon over its head.
struct BalloonWorld {
  EnemyWorld world;
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(3, 0);
  Baloon* balloon = nullptr;
  HoldingEnemy* holder = nullptr;

  BalloonWorld() {
    // The links run both ways: the balloon knows the enemy it drops, and the enemy holds the
    // balloon as its caring object.
    holder = world.Figure<HoldingEnemy>("Floater", {0, 3, 0}, [&](HoldingEnemy* e) {
      e->_groundLayer = {};
      auto* go = rt::GameObject::Create("Baloon", e->transform());
      go->SetLayer(15);
      go->transform()->SetLocalPosition({0, 2.4f, 0});
      auto* rb = go->AddComponent<rt::Rigidbody>();
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      // Kinematic and fully frozen, so the falling box cannot push the balloon away and contact is
      // the only thing under test.
      rb->SetConstraints(rt::RigidbodyConstraints::FreezeAll);
      go->AddComponent<rt::BoxCollider>()->SetSize({0.8f, 1, 0.8f});
      balloon = go->AddComponent<Baloon>();
      balloon->_rigidbody = rb;
      balloon->_enemy = e;
      // What it pays is whatever its kind pays; a money case makes the payment visible.
      balloon->_caring = EnemyCaring::MoneyCase;
      balloon->_coinsData = coins;
      auto* smoke = rt::GameObject::Create("Smoke", go->transform());
      smoke->SetActive(false);
      balloon->_smoke = smoke;
      e->_caring = balloon;
    });
    world.w.Step();
  }
  // A loose box of `layer` dropped onto the balloon.
  rt::GameObject* Drop(int layer) {
    auto* go = rt::GameObject::Create("Dropped");
    go->SetLayer(layer);
    // The centres are 1.5 apart. Less the half heights 0.5 and 0.15, that leaves a gap of 0.85, so
    // the contact comes from a real fall and not from an overlap at creation.
    go->transform()->SetPosition(balloon->transform()->position() + rt::Vector3{0, 1.5f, 0});
    go->AddComponent<rt::BoxCollider>()->SetSize({0.3f, 0.3f, 0.3f});
    go->AddComponent<rt::Rigidbody>();
    return go;
  }
};

TEST(Baloon, TheFirstDefaultLayerTouchPopsItAndDropsTheEnemyASecondPaysNothingMore) {
  BalloonWorld b;
  const int before = b.coins->totalCoins();
  rt::GameObject* box = b.Drop(0);
  ASSERT_TRUE(b.world.w.StepUntil([&] { return b.balloon->isRewarded(); }, 120));
  EXPECT_TRUE(b.holder->isDead());
  EXPECT_EQ(EnemyCounter::enemyAlive(), 49);
  EXPECT_EQ(b.coins->totalCoins(), before + 100);
  // Touched again before it is gone.
  rt::Collision again;
  again.collider = box->GetComponent<rt::BoxCollider>();
  again.gameObject = box;
  // Calls the handler directly with a hand-built contact, so the second touch happens for certain
  // while the balloon still exists. Coins and enemy count must stay as the first touch left them.
  b.balloon->OnCollisionEnter(again);
  EXPECT_EQ(b.coins->totalCoins(), before + 100);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 49);
  b.world.w.StepSeconds(0.5);
  EXPECT_FALSE(b.balloon->gameObject()->activeSelf());
}

TEST(Baloon, OtherLayersLeaveItAlone) {
  BalloonWorld b;
  b.Drop(6);
  // Shifted so that the second box does not start inside the first.
  b.Drop(10)->transform()->Translate({0.2f, 0.5f, 0});
  b.world.w.StepSeconds(1.5);
  EXPECT_FALSE(b.balloon->isRewarded());
  EXPECT_FALSE(b.holder->isDead());
}

}  // namespace
}  // namespace ragshot::test
