/*
 * Checks that an Animator picks the right state and writes its pose to a bone, through fades,
 * triggers, speeds and a controller swap. The clips each hold the arm at one fixed angle, so that
 * angle tells which state is playing or how far a blend has come. MakeRig builds the figure and
 * its controller inside a live TestWorld; a test then requests a state or sets a parameter, and
 * steps the world in frames of 1/60 s before it reads the pose.
 */
#include <gtest/gtest.h>

#include "runtime/animation/Animator.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Quaternion;
using rt::Vector3;

// Puts the same rotation at both ends of the clip, so the angle does not change with time. The
// path is relative to the animator's object and must match the Body and Arm children made in
// MakeRig.
std::shared_ptr<rt::AnimationClip> Pose(const std::string& name, float armAngle, float length = 1,
                                        bool loop = false) {
  auto clip = std::make_shared<rt::AnimationClip>(name, length, loop);
  clip->AddRotationKey("Body/Arm", 0, Quaternion::Euler(0, 0, armAngle));
  clip->AddRotationKey("Body/Arm", length, Quaternion::Euler(0, 0, armAngle));
  return clip;
}

// The raw pointers refer to objects in the scene of the current world, so a Rig must not be used
// after its TestWorld is gone.
struct Rig {
  rt::GameObject* root;
  rt::Transform* arm;
  rt::Animator* animator;
  std::shared_ptr<rt::AnimatorController> controller;
};

Rig MakeRig() {
  Rig r;
  r.root = rt::GameObject::Create("Figure");
  auto* body = rt::GameObject::Create("Body", r.root->transform());
  r.arm = rt::GameObject::Create("Arm", body->transform())->transform();
  r.controller = std::make_shared<rt::AnimatorController>("Figure");
  int l = r.controller->AddLayer("Base");
  r.controller->AddState(l, "Idle", Pose("idle", 0, 1, true));
  r.controller->AddState(l, "Raise", Pose("raise", 90, 2));
  r.controller->AddState(l, "Fast", Pose("fast", 45), 2.0f);
  r.controller->AddParameter("Hit", rt::AnimatorControllerParameterType::Trigger);
  r.controller->AddParameter("Set", rt::AnimatorControllerParameterType::Int);
  r.controller->AddTransition(l, {"", "Raise", {{rt::AnimatorConditionMode::If, "Hit", 0}}, 0.5f});
  r.controller->AddTransition(l,
                              {"Idle", "Fast", {{rt::AnimatorConditionMode::Equals, "Set", 1}}, 0});
  r.animator = r.root->AddComponent<rt::Animator>();
  r.animator->SetRuntimeAnimatorController(r.controller);
  return r;
}

float ArmAngle(const Rig& r) { return r.arm->localEulerAngles().z; }

TEST(Animator, CrossFadeBlendsAndReachesTheTargetPose) {
  test::TestWorld w;
  Rig r = MakeRig();
  w.Step(2);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
  EXPECT_NEAR(ArmAngle(r), 0, 1e-3);
  // 0.3 of Idle's 1 s: the fade takes 0.3 s.
  r.animator->CrossFade("Raise", 0.3f, -1, 0, 0);
  w.Step(9);  // 0.15 s: half way
  EXPECT_TRUE(r.animator->IsInTransition(0));
  // Half way between 0 and 90 is about 45; the wide bounds leave the exact shape of the blend
  // open.
  EXPECT_GT(ArmAngle(r), 30);
  EXPECT_LT(ArmAngle(r), 60);
  // 9 + 12 frames are 0.35 s, just past the 0.3 s fade.
  w.Step(12);
  EXPECT_FALSE(r.animator->IsInTransition(0));
  EXPECT_NEAR(ArmAngle(r), 90, 1e-2);
  auto info = r.animator->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Raise"));
  EXPECT_FLOAT_EQ(info.length, 2);
  EXPECT_EQ(r.animator->GetCurrentAnimatorClipInfo(0).at(0).clip->name(), "raise");

  // Fixed-time fade with zero time: at once.
  r.animator->CrossFadeInFixedTime("Idle", 0);
  w.Step();
  EXPECT_NEAR(ArmAngle(r), 0, 1e-3);
}

TEST(Animator, TriggersParametersAndSpeed) {
  test::TestWorld w;
  Rig r = MakeRig();
  w.Step();
  r.animator->SetTrigger("Hit");
  w.Step(40);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Raise"));
  // The trigger was used up: no second fade to Raise.
  r.animator->Play("Idle");
  w.Step(5);
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

  r.animator->SetInteger("Set", 1);
  EXPECT_EQ(r.animator->GetInteger("Set"), 1);
  // One frame is enough because this transition has no fade. Idle must be current here, since the
  // transition starts from it.
  w.Step();
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Fast"));
  // State speed 2: 0.5 s is one whole play of a 1 s clip.
  r.animator->Play("Fast", 0, 0);
  w.Step(30);
  // A frame moves this state on by 2/60, about 0.033, so the tolerance allows for one frame.
  EXPECT_NEAR(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1, 0.05);
  // Animator speed 0 holds the pose.
  r.animator->SetSpeed(0);
  float t = r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
  w.Step(10);
  EXPECT_FLOAT_EQ(r.animator->GetCurrentAnimatorStateInfo(0).normalizedTime, t);

  r.animator->SetTrigger("Missing");
  EXPECT_TRUE(w.Logged("parameter 'Missing' does not exist"));
  r.animator->Play("Nowhere");
  EXPECT_TRUE(w.Logged("state 'Nowhere' could not be found"));
}

TEST(Animator, DisabledLeavesBonesAndControllerSwapRestarts) {
  test::TestWorld w;
  Rig r = MakeRig();
  r.animator->Play("Raise");
  w.Step(2);
  EXPECT_NEAR(ArmAngle(r), 90, 1e-2);
  r.animator->SetEnabled(false);
  r.arm->SetLocalRotation(Quaternion::Euler(0, 0, 10));
  // Raise would bring the arm back to 90 if the animator still wrote to it.
  w.Step(10);
  EXPECT_NEAR(ArmAngle(r), 10, 1e-2);  // nothing overwrote it

  auto other = std::make_shared<rt::AnimatorController>("Other");
  int l = other->AddLayer("Base");
  other->AddState(l, "Wave", Pose("wave", 30));
  r.animator->SetEnabled(true);
  r.animator->SetRuntimeAnimatorController(other);
  EXPECT_TRUE(r.animator->HasState(0, rt::Animator::StringToHash("Wave")));
  EXPECT_FALSE(r.animator->HasState(0, "Raise"));
  w.Step();
  // Wave is the only state of the new controller and starts without a call to Play.
  EXPECT_TRUE(r.animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
  EXPECT_NEAR(ArmAngle(r), 30, 1e-2);
}

}  // namespace
}  // namespace ragshot
