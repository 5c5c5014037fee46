/*
 * Checks two followers: PlayerMover, which carries a target along waypoints with a tween, and
 * ControllerHand, which keeps an object at the pointer. The Mover fixture builds the mover and its
 * points, and the tests then step time and read the target's position. The hand test feeds pointer
 * input and reads the animator parameter back.
 */
#include <gtest/gtest.h>

#include "game/character/ControllerHand.h"
#include "game/character/PlayerMover.h"
#include "runtime/animation/Animator.h"
#include "runtime/animation/AnimatorController.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::test {
namespace {

struct Mover : ::testing::Test {
  TestWorld w;
  // Relies on `w` being declared above it, so the world exists when this object is created.
  rt::Transform* target = rt::GameObject::Create("Mover")->transform();
  PlayerMover* mover = nullptr;

  void Make(bool playOnAwake, std::vector<rt::Vector3> points) {
    // Fields and waypoints are set inside the build bracket, so playOnAwake and the path are in
    // place before the mover wakes. The points are visited in the order given.
    w.runtime->BeginBuild();
    mover = rt::GameObject::Create("PlayerMover")->AddComponent<PlayerMover>();
    mover->_target = target;
    mover->_pathType = rt::PathType::Linear;
    mover->playOnAwake = playOnAwake;
    mover->_duration = 2;
    for (const rt::Vector3& p : points) {
      rt::Transform* t = rt::GameObject::Create("Point")->transform();
      t->SetPosition(p);
      mover->_wayPointsTransform.emplace_back(t);
    }
    w.runtime->EndBuild();
  }
};

TEST_F(Mover, PlaysOncePathAtStartAndEndsOnTheLastPoint) {
  Make(true, {{0, 0, 5}, {5, 0, 5}});
  w.Step();
  ASSERT_EQ(mover->_wayPoints.size(), 2u);
  EXPECT_TRUE(mover->_testTween.IsActive());
  // The path runs from the origin through (0, 0, 5) to (5, 0, 5) in 2 s. This checks it partway,
  // and the next 1.2 s carry it past the end.
  w.StepSeconds(1);
  EXPECT_GT(target->position().z, 0.1f);
  w.StepSeconds(1.2);
  EXPECT_NEAR(rt::Vector3::Distance(target->position(), {5, 0, 5}), 0, 1e-3);
  EXPECT_FALSE(mover->_testTween.IsActive()) << "one loop only";
  // Looking ahead along the path: the last leg runs along +x.
  EXPECT_NEAR(target->forward().x, 1, 1e-2);
}

TEST_F(Mover, WaitsForPlayTweenAndTakesTheNewDuration) {
  Make(false, {{0, 0, 4}});
  w.StepSeconds(1);
  EXPECT_EQ(target->position(), rt::Vector3::zero());
  // Replaces the 2 s set in Make; with that value the target would still be on its way after 0.6
  // s.
  mover->SetDuration(0.5f);
  mover->PlayTween();
  w.StepSeconds(0.6);
  EXPECT_NEAR(target->position().z, 4, 1e-3);
}

TEST(ControllerHandTest, FollowsThePointerAndShowsThePress) {
  TestWorld w;
  rt::Input::SetScreenSize(540, 960);
  rt::GameObject* go = rt::GameObject::Create("Hand");
  auto controller = std::make_shared<rt::AnimatorController>("Hand");
  // The parameter has to exist on the controller for the hand to set it and the test to read it.
  controller->AddParameter("Set", rt::AnimatorControllerParameterType::Int);
  auto* animator = go->AddComponent<rt::Animator>();
  animator->SetRuntimeAnimatorController(controller);
  // Added after the animator, which the hand finds on its own object.
  auto* hand = go->AddComponent<main::ControllerHand>();
  ASSERT_EQ(hand->_handAnimator.get(), animator);
  w.input->Press({100, 200});
  w.Step(2);
  EXPECT_EQ(animator->GetInteger("Set"), 1);
  EXPECT_NEAR(go->transform()->position().x, 100, 1e-3);
  EXPECT_NEAR(go->transform()->position().y, 200, 1e-3);
  w.input->Release({120, 220});
  w.Step(2);
  EXPECT_EQ(animator->GetInteger("Set"), 0);
}

}  // namespace
}  // namespace ragshot::test
