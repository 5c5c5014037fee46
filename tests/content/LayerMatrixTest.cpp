/*
 * Checks the layer matrix twice: by asking Physics about pairs of layers, and by dropping bodies
 * through a trigger capsule that must notice none of them. A ray limited to the capsule's layer
 * must still hit it, which shows that the matrix governs contacts and not queries. The matrix is
 * applied before any object is made.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/prefabs/LayerMatrix.h"
#include "game/physic/Layers.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

// Counts trigger entries on its own object; a count left at zero shows that the pair was filtered
// out.
struct Touches : rt::Component {
  int n = 0;
  void OnTriggerEnter(rt::Collider*) override { ++n; }
};

// Enemy aim capsules pair with nothing in the world, yet the aiming ray still finds them; the
// other layers still meet.
TEST(LayerMatrix, AimCapsulesMeetNothingButRaysFindThem) {
  test::TestWorld w;
  content::ApplyLayerMatrix();
  // Covers all 32 layers, the aim layer itself included.
  for (int other = 0; other < 32; ++other)
    EXPECT_TRUE(rt::Physics::GetIgnoreLayerCollision(physic::Layers::EnemyAim, other)) << other;
  EXPECT_FALSE(
      rt::Physics::GetIgnoreLayerCollision(physic::Layers::EnemyPart, physic::Layers::Default));
  EXPECT_FALSE(
      rt::Physics::GetIgnoreLayerCollision(physic::Layers::EnemyPart, physic::Layers::EnemyPart));

  auto* aim = rt::GameObject::Create("Aim");
  aim->SetLayer(physic::Layers::EnemyAim);
  auto* capsule = aim->AddComponent<rt::CapsuleCollider>();
  capsule->SetHeight(1.9f);
  capsule->SetRadius(0.32f);
  capsule->SetIsTrigger(true);
  auto* seen = aim->AddComponent<Touches>();
  // A body on every other layer falls through it.
  for (int layer : {physic::Layers::Default, physic::Layers::EnemyPart, physic::Layers::Solid}) {
    auto* ball = rt::GameObject::Create("Ball " + std::to_string(layer));
    ball->SetLayer(layer);
    // Layer numbers differ, so the balls start at least one unit apart and do not overlap at a
    // radius of 0.1.
    ball->transform()->SetPosition({0, 2.0f + static_cast<float>(layer), 0});
    ball->AddComponent<rt::SphereCollider>()->SetRadius(0.1f);
    ball->AddComponent<rt::Rigidbody>();
  }
  w.StepSeconds(2);
  EXPECT_EQ(seen->n, 0);
  rt::RaycastHit hit;
  // The mask has only the aim layer's bit set. Collide is needed because the capsule is a trigger,
  // which a query may otherwise pass over.
  ASSERT_TRUE(rt::Physics::Raycast({0, 0.3f, -5}, {0, 0, 1}, hit, 250,
                                   1u << physic::Layers::EnemyAim,
                                   rt::QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider, capsule);
}

}  // namespace
}  // namespace ragshot
