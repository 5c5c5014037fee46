#include <gtest/gtest.h>

#include "game/character/EnemyWorld.h"
#include "game/character/MainCharacterHealth.h"
#include "game/character/PistolBullet.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::test {
namespace {

using character::Enemy;

// A pistol enemy without tasks, facing away from the player, and a player body on layer 25.
struct Pistol : ::testing::Test {
  EnemyWorld world{"Level 07", {0, 1.5f, -10}};
  MainCharacterHealth* health = nullptr;
  int fired = 0;
  Enemy* gunman = nullptr;

  void SetUp() override {
    EnemyWorld::Ground(40, 40);
    rt::Prefabs::Register("test-bullet", [this](rt::Transform* parent) {
      ++fired;
      auto* go = rt::GameObject::Create("test-bullet", parent);
      auto* rb = go->AddComponent<rt::Rigidbody>();
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      auto* c = go->AddComponent<rt::SphereCollider>();
      c->SetRadius(0.05f);
      c->SetIsTrigger(true);
      go->AddComponent<PistolBullet>()->_rigidbody = rb;
      return go;
    });
    auto* body = EnemyWorld::Box("PlayerBody", {0, 1.5f, -10}, {0.6f, 1.8f, 0.6f}, 25);
    health = body->AddComponent<MainCharacterHealth>();
    health->_health = 3;
  }
  Enemy* Gunman(const rt::Vector3& at = {0, 0, 0}) {
    return world.Figure("Gunman", at, [](Enemy* e) {
      e->_pistolBulet = rt::Prefab("test-bullet");
      e->_itemType = EnemyCaring::Pistol;
      EnemyWorld::GiveItems(e);
    });
  }
};

TEST_F(Pistol, FiresEveryShootDelayPlusThreeTenthsInRealTimeAtThePlayersFirstSpot) {
  gunman = Gunman();
  world.w.Step();
  world.player->SetPosition(
      {8, 1.5f, -10});  // moved after the first frame: shots go to the old spot
  rt::Time::SetTimeScale(0.2f);
  gunman->MakeAttentionLow();
  gunman->MakeAtentionHigh();
  EXPECT_TRUE(world.w.Logged("HighAtentionRespond(StartShooting);"));
  world.w.StepSeconds(1.45);
  EXPECT_FALSE(gunman->isShooting());
  world.w.StepSeconds(0.1);
  EXPECT_TRUE(gunman->isShooting());
  EXPECT_EQ(world.Lines("StartShooting"), 1);
  EXPECT_EQ(EnemyWorld::State(gunman), "Pistol Idle");
  // First shot 1.5 + 4 s after the alert, then one every 4.3 s, slow motion or not.
  world.w.StepSeconds(3.9);
  EXPECT_EQ(fired, 0);
  world.w.StepSeconds(0.2);
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(EnemyWorld::State(gunman), "Shooting");
  world.w.StepSeconds(4.1);
  EXPECT_EQ(fired, 1);
  world.w.StepSeconds(0.2);
  EXPECT_EQ(fired, 2);
  world.w.StepSeconds(4.3);
  EXPECT_EQ(fired, 3);
  // It turned on the spot to face where the player stood at its first frame.
  rt::Vector3 forward = gunman->transform()->forward();
  EXPECT_NEAR(forward.y, 0, 1e-4f);
  EXPECT_GT(rt::Vector3::Dot(forward, rt::Vector3{0, 0, -1}), 0.999f);
  EXPECT_EQ(gunman->playerPosition(), (rt::Vector3{0, 1.5f, -10}));
  EXPECT_FALSE(gunman->isInCalm());  // a pistol carrier never calms down

  gunman->MakeAttack({});
  EXPECT_FALSE(gunman->isShooting());
  world.w.StepSeconds(10);
  EXPECT_EQ(fired, 3);
}

TEST_F(Pistol, OnlyBadGuysWithPistolsShootAndOnlyOnce) {
  Enemy* unarmed = world.Figure("Unarmed", {3, 0, 0},
                                [](Enemy* e) { e->_pistolBulet = rt::Prefab("test-bullet"); });
  gunman = Gunman();
  world.w.Step();
  unarmed->MakeAtentionHigh();
  gunman->MakeAtentionHigh();
  gunman->MakeAtentionHigh();  // already alert
  world.w.StepSeconds(6);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(unarmed->isShooting());
  EXPECT_EQ(world.Lines("StartShooting"), 2);  // the gunman's first loop and its restart
}

TEST_F(Pistol, ABulletTakesOneHitOffThePlayerWhileItsShooterStands) {
  gunman = Gunman({0, 0, 0});
  world.w.Step();
  auto fire = [&] {
    rt::GameObject* go =
        rt::Instantiate(rt::Prefab("test-bullet"), {0, 1.5f, 0}, rt::Quaternion::identity());
    go->GetComponent<PistolBullet>()->Initialize(world.player->position(), gunman);
    return rt::Ref<rt::GameObject>(go);
  };
  rt::Ref<rt::GameObject> first = fire();
  world.w.StepSeconds(1);
  EXPECT_FLOAT_EQ(health->Health(), 2);
  EXPECT_FALSE(first);  // spent

  // A shooter that has gone down hurts no more: its bullet flies on.
  rt::Ref<rt::GameObject> second = fire();
  gunman->MakeAttack({});
  world.w.StepSeconds(1);
  EXPECT_FLOAT_EQ(health->Health(), 2);
  EXPECT_TRUE(second);
  EXPECT_LT(second->transform()->position().z, -20);
}

}  // namespace
}  // namespace ragshot::test
