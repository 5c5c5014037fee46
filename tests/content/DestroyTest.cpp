/*
 * Breaks crates, sets off explosive barrels and takes the support from under metal crates in a
 * stepped physics world, then checks what followed. The fixture lays a ground slab, each test
 * places its objects over it with Make, acts on them by a direct call, a collision or a blast, and
 * steps the world before reading contact results. Calls such as Explosion change their own object
 * at once, while the effect on neighbours needs physics steps.
 */
#include <gtest/gtest.h>

#include "content/BombsWorld.h"
#include "game/character/ExplodingObject.h"
#include "game/character/MetalObjectDestroy.h"
#include "game/character/ObjectDestroy.h"
#include "game/character/PartsController.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"

namespace ragshot {
namespace {

using main::objects::MetalObjectDestroy;
using main::objects::ObjectDestroy;
using rt::Vector3;
namespace L = physic::Layers;

struct Destroy : ::testing::Test, test::BombsWorld {
  // A centre at -0.5 with a height of 1 puts the top of the slab at y = 0, the level the heights
  // in the tests are measured from.
  Destroy() { Slab({0, -0.5f, 0}, {60, 1, 60}, L::Solid); }
  // Counts the broken variants switched on themselves, so 0 means still intact and 1 means a
  // single variant was picked.
  static int PiecesShown(ObjectDestroy* d) {
    int shown = 0;
    for (auto& v : d->_destroying) shown += v->activeSelf() ? 1 : 0;
    return shown;
  }
};

TEST_F(Destroy, ABreakableSwapsToOneBrokenVariantOnceAndCountsForItsMission) {
  ObjectDestroy* crate = Make<ObjectDestroy>("BreakableCrate", {0, 0.5f, 0});
  rt::GameObject* shelf = rt::GameObject::Create("Shelf");
  // The component sits below the top object of its prefab, so it is that parent which is hung on
  // the shelf and later checked for having left it.
  crate->transform()->parent()->SetParent(shelf->transform(), true);
  w.Step();
  const int before = stats->GetValue(ObjectDestroy::kStatisticBroken);
  crate->Destory();
  crate->Destory();  // a second break does nothing
  EXPECT_TRUE(crate->isDestroyed());
  EXPECT_FALSE(crate->_origin->activeSelf());
  EXPECT_EQ(PiecesShown(crate), 1);
  EXPECT_EQ(stats->GetValue(ObjectDestroy::kStatisticBroken), before + 1);
  // The whole list is compared, so a second pulse from the repeated break would fail here too.
  EXPECT_EQ(rt::services::VibrationSdk::pulses(),
            std::vector<int>({ObjectDestroy::kBreakVibration}));
  // The crate left whatever held it.
  EXPECT_EQ(crate->transform()->parent()->parent(), nullptr);
  EXPECT_TRUE(shelf->transform()->children().empty());
  // The pieces shrink by a hundredth a frame and are gone within three seconds.
  auto* parts = crate->_partsController.get();
  // Held as a Ref because the piece is destroyed during the steps below; a raw pointer could not
  // be tested for that.
  rt::Ref<rt::Rigidbody> piece = parts->_parts.front();
  w.Step(10);
  ASSERT_TRUE(piece);
  EXPECT_LT(piece->transform()->localScale().x, 1);
  EXPECT_TRUE(w.StepUntil([&] { return !piece; }, 180));
}

TEST_F(Destroy, ABreakableWithoutItsIntactModelNeverBreaks) {
  ObjectDestroy* crate = Make<ObjectDestroy>("BreakableCrate", {0, 0.5f, 0});
  rt::Destroy(crate->_origin.get());
  w.Step();
  crate->Destory();
  EXPECT_FALSE(crate->isDestroyed());
  EXPECT_EQ(PiecesShown(crate), 0);
}

TEST_F(Destroy, WhatItMeetsDecides) {
  struct Case {
    int layer;
    float speed;  // of the breakable when it meets the slab
    bool breaks;
  } cases[] = {
      {L::HazardUp, 0, true},  // a hazard breaks it whatever the speed
      {L::Solid, 6, true},     // hard ground at speed (36 > 5)
      {L::Solid, 1, false},    // gently set down
      {L::Prop, 6, false},     // nothing it breaks on
  };
  for (const Case& c : cases) {
    ObjectDestroy* crate = Make<ObjectDestroy>("BreakableCrate", {0, 6, 10});
    // Without gravity the crate keeps its height of 6 and meets the slab by its own velocity along
    // z.
    crate->_rigidbody->SetUseGravity(false);
    rt::GameObject* slab = Slab({0, 6, 11.5f}, {4, 4, 0.5f}, c.layer);
    w.Step();
    // A crate at rest would never reach the slab, so a speed of 0 is run at 3. The slowest case,
    // speed 1, covers about 2 units in 120 steps at 60 a second, more than the 1.25 from the
    // crate's centre to the near face at z = 11.25, so a crate left whole has really met the slab.
    crate->_rigidbody->SetVelocity({0, 0, c.speed == 0 ? 3 : c.speed});
    w.StepUntil([&] { return crate->isDestroyed(); }, 120);
    EXPECT_EQ(crate->isDestroyed(), c.breaks) << "layer " << c.layer << " at " << c.speed;
    // The next case uses the same spot, so both objects go, the crate from its root down.
    rt::Destroy(crate->transform()->root()->gameObject());
    rt::Destroy(slab);
    w.Step();
  }
}

TEST_F(Destroy, ABlastReachesTheNextExplosiveAndTheEnemiesButNotTheFarOne) {
  auto* first = Make<ExplodingObject>("ExplosiveBarrel", {0, 0.5f, 0});
  auto* second = Make<ExplodingObject>("ExplosiveBarrel", {1.5f, 0.5f, 0});
  auto* third = Make<ExplodingObject>("ExplosiveBarrel", {3.5f, 0.5f, 0});  // reached by the second
  auto* far = Make<ExplodingObject>("ExplosiveBarrel", {20, 0.5f, 0});
  ObjectDestroy* crate = Make<ObjectDestroy>("BreakableCrate", {-1.5f, 0.5f, 0});
  MetalObjectDestroy* metal = Make<MetalObjectDestroy>("MetalCrate", {0, 0.6f, -1.8f});
  rt::Ref<ExplodingObject> firstRef(first);
  w.Step(5);
  first->Explosion();
  EXPECT_TRUE(first->isExplode());
  EXPECT_TRUE(first->_explosionCollider.front()->enabled());
  EXPECT_FALSE(first->_body->activeSelf());
  EXPECT_TRUE(first->_expEffect->activeSelf());
  EXPECT_EQ(rt::services::VibrationSdk::pulses(), std::vector<int>({-1}));
  // A few steps for each link: the second barrel must meet the blast in the physics before it can
  // set off the third, 3.5 units from the first.
  w.Step(4);
  EXPECT_TRUE(second->isExplode());
  w.Step(4);
  EXPECT_TRUE(third->isExplode());  // the chain goes on
  EXPECT_FALSE(far->isExplode());
  EXPECT_TRUE(crate->isDestroyed());
  EXPECT_FALSE(metal->isDestroyed());  // blasts do not break metal
  // The blast lasts a tenth of a second; the drum is gone 1.2 s after.
  w.StepSeconds(0.15);
  // Eight steps and 0.15 s make about 0.28 s since the explosion, past the tenth of a second the
  // blast lasts.
  EXPECT_EQ(first->GetComponent<rt::Collider>(), nullptr);
  w.StepSeconds(1.1);
  EXPECT_FALSE(firstRef);
}

TEST_F(Destroy, AMetalCrateHoldsWhileSupportedAndFallsOnceItsSupportIsGone) {
  rt::GameObject* block = Slab({0, 1, 8}, {2, 2, 2}, L::Solid);
  MetalObjectDestroy* metal = Make<MetalObjectDestroy>("MetalCrate", {0, 2.6f, 8});
  w.StepSeconds(0.5);
  const float y = metal->transform()->position().y;
  EXPECT_NEAR(y, 2.6f, 0.01f);
  EXPECT_EQ(metal->_rigidbody->constraints(), rt::RigidbodyConstraints::FreezeAll);
  rt::Destroy(block);
  w.StepSeconds(0.5);
  EXPECT_EQ(metal->_rigidbody->constraints(), rt::RigidbodyConstraints::None);
  // Free fall covers about 1.2 units in half a second, so a margin of 0.5 leaves time for the lost
  // support to be noticed.
  EXPECT_LT(metal->transform()->position().y, y - 0.5f);
}

}  // namespace
}  // namespace ragshot
