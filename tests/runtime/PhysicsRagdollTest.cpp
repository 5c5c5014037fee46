/*
 * Simulates whole ragdolls and checks that they stay joined, come to rest, repeat exactly and
 * survive a non-finite body. The joint tests sample the largest joint gap while stepping, so a
 * brief stretch counts as well as the final pose. Later tests narrow down to a single joint's
 * twist limits and to which bones a trigger on a figure reports. Every scene lives in its own
 * TestWorld, which must exist before anything is built.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "runtime/PhysicsTestHelpers.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/SphereCollider.h"
#include "support/RagdollFixture.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

TEST(PhysicsRagdoll, DroppedRagdollHoldsTogetherAndSleeps) {
  test::TestWorld w;
  test::MakeGround();
  auto r = test::Ragdoll::Build({0, 2, 0});
  ASSERT_EQ(r.bodies.size(), 11u);
  // Eleven bodies in a tree need ten joints, one for each body except the root.
  ASSERT_EQ(r.joints.size(), 10u);
  // Only the root body is pushed; the others are pulled along through the joints.
  r.bodies[0]->AddForce({2, 0, 1}, rt::ForceMode::VelocityChange);
  float worstGap = 0;
  int frames = 0;
  // Stops as soon as the figure sleeps, or after 600 frames, which is 10 s.
  for (; frames < 600 && !r.AllSleeping(); ++frames) {
    w.Step();
    worstGap = std::max(worstGap, r.MaxJointGap());
  }
  EXPECT_TRUE(r.AllSleeping()) << "after " << frames / 60.0 << " s";
  EXPECT_LT(worstGap, 0.05f);
  EXPECT_LT(r.bodies[2]->transform()->position().y, 0.6f);  // the head is down
  EXPECT_GT(r.bodies[2]->transform()->position().y, 0.0f);
}

TEST(PhysicsRagdoll, PileOfRagdollsKeepsJointsTight) {
  test::TestWorld w;
  test::MakeGround();
  std::vector<test::Ragdoll> pile;
  // Start heights of 1.2, 1.8, 2.4 and 3.0 with only 0.1 of sideways offset make the figures land
  // on each other. That load is why the gap limit is looser than for a single ragdoll.
  for (int i = 0; i < 4; ++i) pile.push_back(test::Ragdoll::Build({0.1f * i, 1.2f + 0.6f * i, 0}));
  float worstGap = 0;
  // No early exit here: the pile has to be asleep at the end of the full 10 s.
  for (int f = 0; f < 600; ++f) {
    w.Step();
    for (auto& r : pile) worstGap = std::max(worstGap, r.MaxJointGap());
  }
  EXPECT_LT(worstGap, 0.08f);
  for (auto& r : pile) EXPECT_TRUE(r.AllSleeping());
}

// Builds a new world on each call, so two runs share nothing but their starting values. The result
// holds seven floats per body, position then rotation: 2 figures * 11 bodies * 7 = 154.
std::vector<float> RunScene() {
  test::TestWorld w;
  test::MakeGround();
  auto a = test::Ragdoll::Build({0, 2, 0});
  auto b = test::Ragdoll::Build({0.3f, 3, 0.2f});
  b.bodies[0]->AddForce({-1, 0, 0.5f}, rt::ForceMode::VelocityChange);
  w.StepSeconds(3);
  std::vector<float> poses;
  for (auto* r : {&a, &b})
    for (rt::Rigidbody* rb : r->bodies) {
      Vector3 p = rb->transform()->position();
      rt::Quaternion q = rb->transform()->rotation();
      poses.insert(poses.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
  return poses;
}

TEST(PhysicsRagdoll, SameStartGivesBitIdenticalPoses) {
  std::vector<float> first = RunScene();
  std::vector<float> second = RunScene();
  ASSERT_EQ(first.size(), second.size());
  // Compares bits because float equality is weaker: it takes 0.0 and -0.0 as equal.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

TEST(PhysicsRagdoll, KinematicRagdollFollowsAndReanchorsOnRestPose) {
  test::TestWorld w;
  test::MakeGround();
  auto r = test::Ragdoll::Build({0, 3, 0});
  for (auto* rb : r.bodies) {
    rb->SetIsKinematic(true);
    rb->SetUseGravity(false);
  }
  w.Step(5);
  // Posed while kinematic: the forearm is bent; the joint re-anchors to the new rest pose.
  r.bodies[4]->transform()->SetLocalRotation(rt::Quaternion::Euler(0, 60, 0));
  r.joints[3]->SetAutoConfigureConnectedAnchor(false);
  r.joints[3]->SetAutoConfigureConnectedAnchor(true);
  w.Step(2);
  // Every body gets the same velocity, so the figure starts off as one piece and the release puts
  // no strain on the joints.
  for (auto* rb : r.bodies) {
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->AddForce({0, 1, 0}, rt::ForceMode::VelocityChange);
  }
  // Read before any step, so gravity has not acted yet and the comparison can be exact.
  EXPECT_EQ(r.bodies[0]->velocity(), Vector3(0, 1, 0));
  w.StepSeconds(3);
  EXPECT_LT(r.MaxJointGap(), 0.05f);
  EXPECT_LT(r.bodies[0]->transform()->position().y, 1);
}

// A single NaN or infinity among the seven pose values is enough to fail.
bool Finite(const rt::Transform* t) {
  Vector3 p = t->position();
  rt::Quaternion q = t->rotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
    if (!std::isfinite(v)) return false;
  return true;
}

TEST(PhysicsRagdoll, ABodyTurnedNonFiniteIsFrozenAndTheRestGoesOn) {
  test::TestWorld w;
  test::MakeGround();
  auto bad = test::Ragdoll::Build({0, 2, 0}, "Broken");
  auto good = test::Ragdoll::Build({3, 2, 0}, "Sound");
  good.bodies[0]->AddForce({1, 0, 0}, rt::ForceMode::VelocityChange);
  w.Step(10);
  // Saved before the bad velocity goes in; this is the last finite pose the body must keep.
  Vector3 before = bad.bodies[4]->transform()->position();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // NaN survives arithmetic, so integrating this velocity would turn the position into NaN, and
  // the joints could hand it on to neighbouring bodies.
  bad.bodies[4]->SetVelocity({nan, 0, 0});
  w.StepSeconds(2);
  // The poisoned forearm stays where it last was finite; its neighbours may fall on.
  EXPECT_EQ(bad.bodies[4]->transform()->position(), before);
  for (const auto* r : {&bad, &good})
    for (rt::Rigidbody* rb : r->bodies)
      EXPECT_TRUE(Finite(rb->transform())) << rb->gameObject()->name();
  EXPECT_LT(good.bodies[0]->transform()->position().y, 0.5f) << "the other ragdoll fell";
  // The fault reaches the poisoned body's neighbours within the step; each is named once.
  const int lines = w.CountLogged("non-finite");
  EXPECT_GE(lines, 1);
  // At most one line for each of the figure's eleven bodies.
  EXPECT_LE(lines, 11);
  EXPECT_EQ(w.CountLogged("body 'Broken/Hips/Chest/LeftArm/LeftForeArm' turned non-finite"), 1);
  EXPECT_EQ(w.CountLogged("'Sound/"), 0);
  w.StepSeconds(1);
  // Another second adds no lines: a frozen body is not reported again.
  EXPECT_EQ(w.CountLogged("non-finite"), lines);
  EXPECT_TRUE(bad.bodies[4]->IsSleeping());
}

// A joint's twist limits read the body's own turn from its connected body, about the axis:
// low..high, here 0..45 degrees.
TEST(PhysicsRagdoll, TwistLimitsReadTheBodysTurnFromItsConnectedBody) {
  // Spins both ways because the limits are not symmetric: one direction must stop at 45 and the
  // other at 0.
  for (float spin : {3.0f, -3.0f}) {
    test::TestWorld w;
    auto* parent = test::MakeBox("Parent", {0, 5, 0}, {0.2f, 0.2f, 0.2f}, true);
    parent->GetComponent<rt::Rigidbody>()->SetIsKinematic(true);
    auto* child = test::MakeBox("Child", {0.5f, 5, 0}, {0.8f, 0.1f, 0.1f}, true);
    child->transform()->SetParent(parent->transform(), true);
    auto* rb = child->GetComponent<rt::Rigidbody>();
    rb->SetUseGravity(false);
    auto* j = child->AddComponent<rt::CharacterJoint>();
    j->SetConnectedBody(parent->GetComponent<rt::Rigidbody>());
    j->SetAnchor({-0.5f, 0, 0});
    j->SetAxis({0, 1, 0});
    j->SetSwingAxis({0, 0, 1});
    j->SetLowTwistLimit({0});
    j->SetHighTwistLimit({45});
    // With both swing limits at zero, the twist about y is the only turn left to the joint.
    j->SetSwing1Limit({0});
    j->SetSwing2Limit({0});
    w.Step(2);
    for (int i = 0; i < 120; ++i) {
      // Set again each frame to keep pushing against the limit. Unhindered, 3 rad/s for 2 s would
      // turn the child about 344 degrees.
      rb->SetAngularVelocity({0, spin, 0});
      w.Step();
    }
    float yaw = child->transform()->localRotation().eulerAngles().y;
    // Angles read back in 0..360, so a small overshoot below zero, such as -2, arrives as 358 and
    // has to be folded back.
    if (yaw > 180) yaw -= 360;
    EXPECT_NEAR(yaw, spin > 0 ? 45.0f : 0.0f, 5.0f) << "spun " << spin;
  }
}

// Tells whose bones a trigger met.
struct Owners : rt::Component {
  std::vector<std::string> roots;
  // Appends on every enter without removing repeats, so the list also shows how often a figure was
  // met.
  void OnTriggerEnter(rt::Collider* other) override {
    roots.push_back(other->transform()->root()->gameObject()->name());
  }
};

// A figure's triggers are for the world around it: they never pair with its own bones.
TEST(PhysicsRagdoll, AFiguresTriggersMeetOthersButNotItself) {
  test::TestWorld w;
  auto a = test::Ragdoll::Build({0, 2, 0}, "A");
  auto b = test::Ragdoll::Build({0.05f, 2, 0}, "B");
  for (auto* r : {&a, &b})
    for (rt::Rigidbody* rb : r->bodies) {
      // Kinematic bodies hold their pose, so both figures stay within the sensor's reach.
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
    }
  // The sensor hangs under one of A's own bones, with bones of both figures around it.
  auto* sensor = rt::GameObject::Create("Sensor", a.bodies[1]->transform());
  auto* sphere = sensor->AddComponent<rt::SphereCollider>();
  sphere->SetRadius(1.5f);
  sphere->SetIsTrigger(true);
  auto* seen = sensor->AddComponent<Owners>();
  w.Step(3);
  // Eleven entries, one for each bone of B. A bone of A would add a name, and a repeated enter
  // would make the list longer.
  EXPECT_EQ(seen->roots, std::vector<std::string>(11, "B"));
}

}  // namespace
}  // namespace ragshot
