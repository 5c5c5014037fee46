#include <gtest/gtest.h>

#include <cmath>

#include "runtime/PhysicsTestHelpers.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/LayerMask.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/SphereCollider.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

TEST(PhysicsBody, KinematicToDynamicKeepsPoseAndTakesExactVelocityChange) {
  test::TestWorld w;
  auto* go = test::MakeBox("Body", {0, 5, 0}, {1, 1, 1}, true);
  auto* rb = go->GetComponent<rt::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  w.Step(3);
  // Moved while kinematic: the body follows its transform.
  go->transform()->SetPosition({2, 6, 0});
  w.Step(3);
  EXPECT_NEAR(rb->position().x, 2, 1e-5);
  go->transform()->SetPosition({3, 6, 0});
  rb->SetIsKinematic(false);
  const Vector3 dv{1.25f, 3.5f, -2};
  rb->AddForce(dv, rt::ForceMode::VelocityChange);
  EXPECT_EQ(rb->velocity(), dv);
  EXPECT_NEAR(rb->position().x, 3, 1e-5);
  w.Step(6);  // 5 fixed steps without gravity or damping
  EXPECT_EQ(rb->velocity(), dv);
  EXPECT_NEAR(go->transform()->position().x, 3 + 1.25f * 0.1f, 1e-3);
}

TEST(PhysicsBody, GravityConstraintsAndForceModes) {
  test::TestWorld w;
  auto* a = test::MakeBox("Falls", {0, 10, 0}, {1, 1, 1}, true)->GetComponent<rt::Rigidbody>();
  auto* b = test::MakeBox("Floats", {5, 10, 0}, {1, 1, 1}, true)->GetComponent<rt::Rigidbody>();
  auto* c = test::MakeBox("Frozen", {10, 10, 0}, {1, 1, 1}, true)->GetComponent<rt::Rigidbody>();
  b->SetUseGravity(false);
  c->SetConstraints(rt::RigidbodyConstraints::FreezePositionY |
                    rt::RigidbodyConstraints::FreezeRotation);
  w.Step(60);
  EXPECT_LT(a->transform()->position().y, 6);
  EXPECT_FLOAT_EQ(b->transform()->position().y, 10);
  EXPECT_NEAR(c->transform()->position().y, 10, 1e-4);

  // Impulse and velocity change differ by the mass.
  b->SetMass(2);
  b->SetVelocity(Vector3::zero());
  b->AddForce({4, 0, 0}, rt::ForceMode::Impulse);
  EXPECT_NEAR(b->velocity().x, 2, 1e-5);
  b->AddForce({4, 0, 0}, rt::ForceMode::VelocityChange);
  EXPECT_NEAR(b->velocity().x, 6, 1e-5);
  // An explosion pushes away from its centre.
  a->SetVelocity(Vector3::zero());
  a->AddExplosionForce(10, a->position() + Vector3(0, 0, -1), 5, 0, rt::ForceMode::VelocityChange);
  EXPECT_GT(a->velocity().z, 5);
}

// The transform shows a pose between the last two steps (what was drawn last frame, in
// Update); the body's own position is the simulated one.
struct PoseProbe : rt::Component {
  rt::Rigidbody* rb = nullptr;
  float updateGap = 0, lateLag = 0;
  void Update() override {
    updateGap = std::max(updateGap, std::fabs(transform()->position().y - rb->position().y));
  }
  void LateUpdate() override {
    lateLag = std::max(lateLag, transform()->position().y - rb->position().y);
  }
};

TEST(PhysicsBody, InterpolationShowsPosesBetweenSteps) {
  test::TestWorld w;
  auto* go = test::MakeBox("Body", {0, 50, 0}, {1, 1, 1}, true);
  auto* rb = go->GetComponent<rt::Rigidbody>();
  rb->SetInterpolation(rt::RigidbodyInterpolation::Interpolate);
  auto* probe = go->AddComponent<PoseProbe>();
  probe->rb = rb;
  w.Step(60);
  // Falling: the drawn pose trails the simulated one by less than one step's fall.
  float oneStep = std::fabs(rb->velocity().y) * 0.02f + 1e-3f;
  EXPECT_GT(probe->lateLag, 0.0f);
  EXPECT_LT(probe->lateLag, oneStep);
  EXPECT_LT(probe->updateGap, oneStep);
  // Without interpolation the transform is the simulated pose.
  rb->SetInterpolation(rt::RigidbodyInterpolation::None);
  w.Step(2);
  probe->updateGap = 0;
  w.Step(10);
  EXPECT_LT(probe->updateGap, 1e-4f);
}

TEST(PhysicsBody, ColliderScaleAndCompoundChildren) {
  test::TestWorld w;
  test::MakeGround();
  // A body whose only collider sits on a scaled child: it rests on the child's scaled box.
  auto* go = rt::GameObject::Create("Body");
  go->transform()->SetPosition({0, 3, 0});
  auto* rb = go->AddComponent<rt::Rigidbody>();
  auto* child = rt::GameObject::Create("Part", go->transform());
  child->transform()->SetLocalPosition({0, -1, 0});
  child->transform()->SetLocalScale({2, 2, 2});
  auto* box = child->AddComponent<rt::BoxCollider>();
  box->SetSize({1, 0.5f, 1});
  EXPECT_EQ(box->attachedRigidbody(), rb);
  w.StepSeconds(4);
  // Box bottom = body - 1 - 0.5: resting on y = 0 puts the body at 1.5.
  EXPECT_NEAR(go->transform()->position().y, 1.5f, 0.05f);
  rt::Bounds bb = box->bounds();
  EXPECT_NEAR(bb.size().x, 2, 1e-3);
  EXPECT_NEAR(bb.size().y, 1, 1e-3);
}

TEST(PhysicsQuery, RayMaxDistanceIsExact) {
  test::TestWorld w;
  // The box's near face is 300.5 units from the origin along +z.
  test::MakeBox("Far", {0, 0, 301}, {1, 1, 1}, false);
  struct Case {
    float maxDistance;
    bool hit;
  };
  for (Case c : {Case{300, false}, Case{301, true}, Case{rt::Physics::kInfinity, true}}) {
    rt::RaycastHit hit;
    EXPECT_EQ(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, c.maxDistance), c.hit)
        << c.maxDistance;
    if (c.hit) {
      EXPECT_NEAR(hit.distance, 300.5f, 1e-2);
      EXPECT_NEAR(hit.normal.z, -1, 1e-3);
      EXPECT_EQ(hit.transform->gameObject()->name(), "Far");
    }
  }
}

TEST(PhysicsQuery, LayerMaskTriggersAndBodyTransform) {
  test::TestWorld w;
  test::MakeBox("Near", {0, 0, 5}, {1, 1, 1}, false, 0);
  auto* trig = test::MakeBox("Trigger", {0, 0, 3}, {1, 1, 1}, false, 12);
  trig->GetComponent<rt::Collider>()->SetIsTrigger(true);
  // A layer-12 collider on the child of a body further on.
  auto* enemy = rt::GameObject::Create("Enemy");
  enemy->transform()->SetPosition({0, 0, 10});
  enemy->AddComponent<rt::Rigidbody>()->SetIsKinematic(true);
  auto* aim = rt::GameObject::Create("Aim", enemy->transform());
  aim->SetLayer(12);
  aim->AddComponent<rt::BoxCollider>();

  rt::RaycastHit hit;
  ASSERT_TRUE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Near");  // the trigger is skipped
  ASSERT_TRUE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 12));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Aim");
  EXPECT_EQ(hit.transform->gameObject()->name(), "Enemy");
  EXPECT_NE(hit.rigidbody, nullptr);
  ASSERT_TRUE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, 1u << 12,
                                   rt::QueryTriggerInteraction::Collide));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Trigger");

  auto all = rt::Physics::RaycastAll(rt::Ray({0, 0, 0}, {0, 0, 1}), 100);
  ASSERT_EQ(all.size(), 2u);
  EXPECT_LT(all[0].distance, all[1].distance);

  auto found = rt::Physics::OverlapSphere({0, 0, 10}, 1, 1u << 12);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0]->gameObject()->name(), "Aim");
  EXPECT_TRUE(rt::Physics::OverlapSphere({0, 0, 10}, 1, 1u << 3).empty());
}

TEST(PhysicsQuery, BadInputLogsOneLineAndFindsNothing) {
  test::TestWorld w;
  test::MakeBox("Box", {0, 0, 5}, {1, 1, 1}, false);
  auto* bad = test::MakeBox("Bad", {0, 0, 2}, {1, 1, 1}, false);
  bad->GetComponent<rt::BoxCollider>()->SetSize({1, -1, 1});
  rt::RaycastHit hit;
  EXPECT_FALSE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit, 10));
  EXPECT_EQ(w.CountLogged("direction is zero"), 1);
  EXPECT_FALSE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1));
  EXPECT_EQ(w.CountLogged("is negative; nothing is hit"), 1);
  // The negative box is left out: the ray reaches the box behind it.
  ASSERT_TRUE(rt::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 10));
  EXPECT_EQ(hit.collider->gameObject()->name(), "Box");
  EXPECT_TRUE(w.Logged("BoxCollider on 'Bad': size (1, -1, 1) is negative"));

  // A joint to a body that is gone: an error line, no joint, the world goes on.
  auto* a = test::MakeBox("A", {0, 5, 0}, {1, 1, 1}, true);
  auto* b = test::MakeBox("B", {0, 7, 0}, {1, 1, 1}, true);
  auto* j = a->AddComponent<rt::CharacterJoint>();
  j->SetConnectedBody(b->GetComponent<rt::Rigidbody>());
  rt::DestroyImmediate(b);
  w.Step(30);
  EXPECT_TRUE(w.Logged("CharacterJoint on 'A': the connected body does not exist"));
  EXPECT_LT(a->transform()->position().y, 5);
}

TEST(PhysicsLayers, MatrixAndLayerChangesFilterContacts) {
  test::TestWorld w;
  test::MakeGround(8);
  auto* a = test::MakeBox("A", {0, 2, 0}, {1, 1, 1}, true, 9);
  auto* b = test::MakeBox("B", {3, 2, 0}, {1, 1, 1}, true, 10);
  rt::Physics::IgnoreLayerCollision(8, 10, true);
  EXPECT_TRUE(rt::Physics::GetIgnoreLayerCollision(10, 8));
  EXPECT_FALSE(rt::Physics::GetIgnoreLayerCollision(8, 9));
  w.StepSeconds(2);
  EXPECT_NEAR(a->transform()->position().y, 0.5f, 0.05f);
  EXPECT_LT(b->transform()->position().y, -2);  // fell through the ground
  // Moving A onto the ignored layer re-adds its body: it falls through as well.
  a->SetLayer(10);
  w.StepSeconds(1);
  EXPECT_LT(a->transform()->position().y, -1);
  rt::Physics::IgnoreLayerCollision(8, 10, false);
  EXPECT_FALSE(rt::Physics::GetIgnoreLayerCollision(8, 10));
  EXPECT_EQ(rt::LayerMask::GetMask({"Default", "UI"}), (1u << 0) | (1u << 5));
}

// A body resting on another falls when that one goes away, whether it slept already or was
// only about to.
TEST(PhysicsBody, ABodyRestingOnOneThatGoesAwayFalls) {
  for (double settle : {0.9, 3.0}) {
    test::TestWorld w;
    test::MakeGround();
    auto* below = test::MakeBox("Below", {0, 0.5f, 0}, {1, 1, 1}, true);
    auto* above = test::MakeBox("Above", {0, 1.5f, 0}, {1, 1, 1}, true);
    w.StepSeconds(settle);
    rt::Destroy(below);
    w.StepSeconds(1);
    EXPECT_LT(above->transform()->position().y, 0.6f) << "settled " << settle << " s";
  }
}

// A static collider off its object's origin (turned, moved, reshaped) is where it is drawn:
// rays find it and bodies rest on it there, and not where it was.
TEST(PhysicsBody, AStaticShapeOffItsOriginStaysWhereItIsDrawn) {
  test::TestWorld w;
  auto* ledge = rt::GameObject::Create("Ledge");
  ledge->transform()->SetRotation(rt::Quaternion::Euler(0, 90, 0));
  auto* box = ledge->AddComponent<rt::BoxCollider>();
  box->SetCenter({2, 1, 0});  // turned 90 degrees: its middle is at (0, 1, -2)
  box->SetSize({1, 2, 1});
  auto* crate = test::MakeBox("Crate", {0, 4, -2}, {0.5f, 0.5f, 0.5f}, true);
  w.StepSeconds(2);
  EXPECT_NEAR(crate->transform()->position().y, 2.25f, 0.03f);
  auto top = [](const Vector3& at) {
    rt::RaycastHit hit;
    return rt::Physics::Raycast(at, {0, -1, 0}, hit, 20) ? hit.point.y : -1.0f;
  };
  EXPECT_NEAR(top({0, 10, -2.3f}), 2, 1e-4);
  EXPECT_EQ(top({2, 10, 0}), -1);

  ledge->transform()->SetPosition({10, 0, 0});
  w.Step(3);
  EXPECT_NEAR(top({10, 10, -2.3f}), 2, 1e-4);
  EXPECT_EQ(top({0, 10, -2.3f}), -1);
  box->SetCenter({2, 0.5f, 0});
  w.Step(3);
  EXPECT_NEAR(top({10, 10, -2.3f}), 1.5f, 1e-4);
  w.StepSeconds(1);
  EXPECT_LT(crate->transform()->position().y, 0);  // nothing holds it up any more
}

}  // namespace
}  // namespace ragshot
