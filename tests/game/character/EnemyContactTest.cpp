#include <gtest/gtest.h>

#include "game/character/ContiniousEnemyInteraction.h"
#include "game/character/EnemyWorld.h"
#include "game/character/IDestroy.h"
#include "game/character/SpecialEventButton.h"

namespace ragshot::test {
namespace {

using character::Enemy;

// ------------------------------------------------------------------ ground check

TEST(EnemyGround, AFigureStaysUpOnItsGroundAndGoesDownTheFrameItLosesIt) {
  EnemyWorld world;
  EnemyCounter::Initialize(3);
  EnemyWorld::Ground(4, 4);  // x in -2..2
  Enemy* e = world.Figure("Walker", {0, 0, 0});
  world.w.StepSeconds(2);
  EXPECT_FALSE(e->isDead());
  EXPECT_TRUE(EnemyWorld::AllKinematic(e));
  // Walking towards the edge: the ray reaches 0.3 below the feet, so only the feet count.
  float x = 0;
  int frames = 0;
  while (!e->isDead() && frames < 200) {
    x += 0.05f;
    e->transform()->SetPosition({x, 0, 0});
    world.w.Step();
    ++frames;
  }
  EXPECT_TRUE(e->isDead());
  EXPECT_NEAR(x, 2.0f, 0.051f);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 2);
  EXPECT_FALSE(EnemyWorld::AllKinematic(e));
}

TEST(EnemyGround, OnlyTheGroundLayersCountAndAnEmptyMaskNeedsNoGround) {
  EnemyWorld world;
  EnemyWorld::Box("Shelf", {0, -0.5f, 0}, {12, 1, 4}, 10);  // not a ground layer of theirs
  Enemy* wrong = world.Figure("OnShelf", {0, 0, 0});
  Enemy* hanging = world.Figure("Hanging", {-4, 5, 0}, [](Enemy* e) { e->_groundLayer = {}; });
  Enemy* deep = world.Figure("LongRay", {4, 0.5f, 0}, [](Enemy* e) {
    e->_groundLayer = rt::LayerMask(1u << 10);
    e->_detectionLength = 0.6f;
  });
  world.w.Step(2);
  EXPECT_TRUE(wrong->isDead());
  EXPECT_FALSE(hanging->isDead());
  EXPECT_FALSE(deep->isDead());
}

// ------------------------------------------------------------------ body-part contacts

// Two living enemies side by side, feet on the ground.
struct Contacts : ::testing::Test {
  EnemyWorld world;
  void SetUp() override {
    EnemyCounter::Initialize(10);
    EnemyWorld::Ground(30, 30);
  }
};

TEST_F(Contacts, AFallingDeadBodyKnocksDownTheLivingItLandsOn) {
  Enemy* below = world.Figure("Below", {0, 0, 0});
  Enemy* touching = world.Figure("Touching", {0.3f, 0, 0});  // overlapping while both stand
  Enemy* above = world.Figure("Above", {0, 2.5f, 0}, [](Enemy* e) { e->_groundLayer = {}; });
  world.w.StepSeconds(0.5);
  EXPECT_FALSE(below->isDead());
  EXPECT_FALSE(touching->isDead());  // the living do not knock each other over
  // Out of reach of the fall and of the body it knocks down, it must stay up.
  touching->transform()->SetPosition({4, 0, 0});
  world.w.Step();
  above->MakeAttack({});
  ASSERT_TRUE(world.w.StepUntil([&] { return below->isDead(); }, 120));
  world.w.StepSeconds(1);
  EXPECT_FALSE(touching->isDead());
  EXPECT_EQ(EnemyCounter::enemyHited(), 2);
}

struct Hazard {
  int layer;
  bool knocks;
  rt::Vector3 push;  // direction the figure is sent
};

TEST_F(Contacts, HazardLayersKnockTheFigureDownAlongTheirDirection) {
  for (const Hazard& h :
       {Hazard{18, true, {1, 0, 0}}, Hazard{20, true, {1, 0, 0}}, Hazard{21, true, {0, 1, 0}},
        Hazard{8, false, {}}, Hazard{10, false, {}}}) {
    SCOPED_TRACE(h.layer);
    Enemy* e = world.Figure("Victim", {0, 0, 0});
    world.w.Step();
    // A hazard tipped so its up points along +x, moved into the head (the hips, whose push is
    // read, stay clear of it).
    rt::GameObject* blade = EnemyWorld::Box("Blade", {0, 1.6f, 3}, {0.2f, 0.2f, 0.2f}, h.layer);
    blade->transform()->SetRotation(rt::Quaternion::Euler(0, 0, -90));
    world.w.Step(2);
    blade->transform()->SetPosition({0, 1.6f, 0});
    world.w.Step(2);
    EXPECT_EQ(e->isDead(), h.knocks);
    if (h.knocks) {
      rt::Vector3 v = e->hipsRigidbody()->velocity();
      EXPECT_GT(rt::Vector3::Dot(v.normalized(), h.push), 0.5f) << v.x << " " << v.y << " " << v.z;
    }
    rt::Destroy(blade);
    rt::Destroy(e->gameObject());
    world.w.Step();
  }
}

// A breakable with a fixed strike it takes and a fixed speed of its own.
struct TestBreakable : rt::Component, IDestroy {
  float threshold = 0, magnitude = 0;
  int broken = 0;
  float breakThreshold() const override { return threshold; }
  float GetMagnitude() const override { return magnitude; }
  void Destory() override { ++broken; }
};

TEST_F(Contacts, BreakablesBreakWhenStruckHardAndHeavyOnesKnockTheFigureDown) {
  struct Case {
    float threshold, magnitude;
    int broken;
    bool down;
  };
  for (const Case& c :
       {Case{1, 2, 1, false}, Case{5, 2, 0, false}, Case{50, 20, 0, true}, Case{1, 20, 1, true}}) {
    SCOPED_TRACE(c.threshold);
    Enemy* e = world.Figure("Victim", {0, 0, 0}, [](Enemy* f) { f->_brakeThreshold = 10; });
    world.w.Step();
    rt::GameObject* crate = EnemyWorld::Box("Crate", {0, 1, 3}, {0.3f, 0.3f, 0.3f}, 9);
    auto* b = crate->AddComponent<TestBreakable>();
    b->threshold = c.threshold;
    b->magnitude = c.magnitude;
    world.w.Step();
    crate->transform()->SetPosition({0, 1, 0});
    world.w.Step(2);
    EXPECT_EQ(b->broken > 0, c.broken > 0);
    EXPECT_EQ(e->isDead(), c.down);
    rt::Destroy(crate);
    rt::Destroy(e->gameObject());
    world.w.Step();
  }
  // A layer-9 object that is no breakable is ignored.
  Enemy* e = world.Figure("Victim", {0, 0, 0});
  world.w.Step();
  EnemyWorld::Box("Plank", {0, 1, 0}, {0.3f, 0.3f, 0.3f}, 9);
  world.w.Step(2);
  EXPECT_FALSE(e->isDead());
}

TEST_F(Contacts, AHeavyBreakableRestingOnTheChestPushesTheFigureStraightUpHard) {
  Enemy* e = world.Figure("Victim", {0, 0, 0}, [](Enemy* f) {
    auto* head = f->transform()->Find("Head")->gameObject();
    auto* resting = head->AddComponent<ContiniousEnemyInteraction>();
    resting->_enemy = f;
  });
  world.w.Step();
  rt::GameObject* crate = EnemyWorld::Box("Crate", {0, 1.6f, 0}, {0.3f, 0.3f, 0.3f}, 9);
  auto* b = crate->AddComponent<TestBreakable>();
  b->threshold = 1000;
  b->magnitude = 0;
  world.w.Step(3);
  EXPECT_FALSE(e->isDead());  // a light one rests there harmlessly
  b->magnitude = 15;
  world.w.Step(2);
  EXPECT_TRUE(e->isDead());
  EXPECT_GT(e->_rigidbodies[0]->velocity().y, 10);
}

struct CountingButton : SpecialEventButton {
  int actions = 0;
  void MakeAction() override { ++actions; }
};

TEST_F(Contacts, ButtonsActForTheLivingAndTheDead) {
  Enemy* e = world.Figure("Presser", {0, 0, 0}, [](Enemy* f) { f->_groundLayer = {}; });
  e->MakeAttack({});
  world.w.Step();
  rt::GameObject* button = EnemyWorld::Box("Button", {0, 1, 0}, {0.6f, 0.6f, 0.6f}, 16);
  auto* counting = button->AddComponent<CountingButton>();
  world.w.Step(2);
  EXPECT_GE(counting->actions, 1);
}

}  // namespace
}  // namespace ragshot::test
