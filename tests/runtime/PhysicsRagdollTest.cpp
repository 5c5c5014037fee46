#include <gtest/gtest.h>

#include <cstring>

#include "runtime/PhysicsTestHelpers.h"
#include "runtime/physics/PhysicsSystem.h"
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
  ASSERT_EQ(r.joints.size(), 10u);
  r.bodies[0]->AddForce({2, 0, 1}, rt::ForceMode::VelocityChange);
  float worstGap = 0;
  int frames = 0;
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
  for (int i = 0; i < 4; ++i) pile.push_back(test::Ragdoll::Build({0.1f * i, 1.2f + 0.6f * i, 0}));
  float worstGap = 0;
  for (int f = 0; f < 600; ++f) {
    w.Step();
    for (auto& r : pile) worstGap = std::max(worstGap, r.MaxJointGap());
  }
  EXPECT_LT(worstGap, 0.08f);
  for (auto& r : pile) EXPECT_TRUE(r.AllSleeping());
}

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
  for (auto* rb : r.bodies) {
    rb->SetUseGravity(true);
    rb->SetIsKinematic(false);
    rb->AddForce({0, 1, 0}, rt::ForceMode::VelocityChange);
  }
  EXPECT_EQ(r.bodies[0]->velocity(), Vector3(0, 1, 0));
  w.StepSeconds(3);
  EXPECT_LT(r.MaxJointGap(), 0.05f);
  EXPECT_LT(r.bodies[0]->transform()->position().y, 1);
}

}  // namespace
}  // namespace ragshot
