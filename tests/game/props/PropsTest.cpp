/*
 * Runs the level props that react to an event: each test builds a small scene, lets it idle,
 * triggers the prop and steps the simulated clock to watch the outcome. Most props are started
 * through Execute, the button through MakeAction, and the fireworks through the static win event.
 * Parts are wired by hand into the props' fields before stepping. Timing checks use game time, so
 * they hold under the time scale in force.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/IDestroy.h"
#include "game/character/PlayerMover.h"
#include "game/character/SpecialEventButton.h"
#include "game/main/level/Level.h"
#include "game/props/FallingBox.h"
#include "game/props/FerrisWheelTrigger.h"
#include "game/props/FerrysWheel.h"
#include "game/props/FerrysWheelCabine.h"
#include "game/props/Hummer.h"
#include "game/props/IronBall.h"
#include "game/props/PyrotechnicFirework.h"
#include "game/props/Spring.h"
#include "game/props/ThornPlatform.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Quaternion.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Vector3;

// Writes down the game time it was run at.
struct ProbeEvent : SpecialEvent {
  std::vector<float>* log = nullptr;
  int runs = 0;
  void Execute() override {
    // The base call has to stay: it records that the event has run, and the button relies on that
    // to skip an event that was set off elsewhere.
    SpecialEvent::Execute();
    ++runs;
    if (log) log->push_back(rt::Time::time());
  }
};

// A button with `count` probe events, all writing to one shared list. The probes keep a pointer to
// `times`, so the world must stay where it was built and not be copied.
struct ButtonWorld {
  test::TestWorld w;
  std::vector<float> times;
  SpecialEventButton* button = nullptr;
  std::vector<ProbeEvent*> events;

  explicit ButtonWorld(int count) {
    auto* go = rt::GameObject::Create("Button");
    button = go->AddComponent<SpecialEventButton>();
    auto* on = rt::GameObject::Create("ButtonOn", go->transform());
    button->_buttonOn = on;
    for (int i = 0; i < count; ++i) {
      auto* e = rt::GameObject::Create("Event " + std::to_string(i))->AddComponent<ProbeEvent>();
      e->log = &times;
      events.push_back(e);
      button->_executions.emplace_back(e);
    }
    w.Step();
  }
};

TEST(SpecialEventButton, RunsItsEventsOneDelayApartOnceOnly) {
  ButtonWorld b(3);
  const float touched = rt::Time::time();
  b.button->MakeAction();
  // Disarmed at once, before the first event runs, which is why a touch during the run cannot
  // start a second one.
  EXPECT_FALSE(b.button->isArmed());
  b.w.StepSeconds(0.5);
  b.button->MakeAction();  // touching again does nothing
  b.w.StepSeconds(3);
  ASSERT_EQ(b.times.size(), 3u);
  // The first event also waits one delay, so three events land at 0.75, 1.5 and 2.25 seconds. The
  // tolerance is one frame at 60 per second plus a little rounding.
  for (size_t i = 0; i < 3; ++i)
    EXPECT_NEAR(b.times[i] - touched, 0.75f * static_cast<float>(i + 1), 1.0f / 60 + 1e-3f);
  b.button->MakeAction();
  b.w.StepSeconds(3);
  EXPECT_EQ(b.times.size(), 3u);
  for (ProbeEvent* e : b.events) EXPECT_EQ(e->runs, 1);
}

TEST(SpecialEventButton, AnEventAlreadyRunKeepsItsSlot) {
  ButtonWorld b(3);
  b.events[1]->Execute();  // blown up by something else first
  // Drops the time written by the direct run, leaving only what the button causes.
  b.times.clear();
  const float touched = rt::Time::time();
  b.button->MakeAction();
  b.w.StepSeconds(3);
  ASSERT_EQ(b.times.size(), 2u);
  EXPECT_NEAR(b.times[0] - touched, 0.75f, 1.0f / 60 + 1e-3f);
  // The skipped event still uses up its 0.75 seconds: the third runs at 2.25, not at 1.5.
  EXPECT_NEAR(b.times[1] - touched, 2.25f, 1.0f / 60 + 1e-3f);
  EXPECT_EQ(b.events[1]->runs, 1);
  // The index moves past skipped events too, so it ends at the size of the list.
  EXPECT_EQ(b.button->indexer(), 3);
}

TEST(SpecialEventButton, SlowMotionStretchesTheRunAndAnUnarmedButtonStaysStill) {
  {
    ButtonWorld slow(1);
    rt::Time::SetTimeScale(0.5f);
    const double start = rt::Time::realtimeSinceStartup();
    slow.button->MakeAction();
    slow.w.StepUntil([&] { return !slow.times.empty(); }, 600);
    // At half speed, 0.75 seconds of game time take 1.5 real seconds.
    EXPECT_NEAR(rt::Time::realtimeSinceStartup() - start, 1.5, 1.0 / 60 + 1e-3);
    // The time scale is global state, so it is put back before the next world is built.
    rt::Time::SetTimeScale(1);
  }
  {
    ButtonWorld bare(2);
    // The visible "on" part doubles as the armed state: with it switched off, touching the button
    // runs nothing.
    bare.button->_buttonOn->SetActive(false);
    bare.button->MakeAction();
    bare.w.StepSeconds(2);
    EXPECT_TRUE(bare.times.empty());
  }
  ButtonWorld empty(0);
  empty.button->MakeAction();
  empty.w.StepSeconds(1);
  // An empty list is still a valid press, and the button ends up disarmed.
  EXPECT_FALSE(empty.button->isArmed());
}

// A body that physics leaves in place, being kinematic and without gravity, so any later movement
// comes from the prop under test.
rt::Rigidbody* HeldBody(const char* name) {
  auto* go = rt::GameObject::Create(name);
  go->AddComponent<rt::BoxCollider>();
  auto* rb = go->AddComponent<rt::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  return rb;
}

TEST(Props, BoxesAndBallsDropWhenRun) {
  test::TestWorld w;
  rt::Rigidbody* boxBody = HeldBody("Box");
  auto* box = boxBody->gameObject()->AddComponent<FallingBox>();
  box->_rigidbody = boxBody;
  rt::Rigidbody* ballBody = HeldBody("Ball");
  // Set three units aside so the two colliders do not touch and disturb each other's fall.
  ballBody->transform()->SetPosition({3, 0, 0});
  auto* ball = ballBody->gameObject()->AddComponent<IronBall>();
  ball->_rigidbody = ballBody;
  w.Step(10);
  // Ten idle steps first, to show that the box stays up until it is run.
  EXPECT_FLOAT_EQ(boxBody->position().y, 0);
  box->Execute();
  ball->Execute();
  EXPECT_TRUE(box->isExecuted());
  EXPECT_TRUE(ball->isExecuted());
  w.StepSeconds(0.5);
  for (rt::Rigidbody* rb : {boxBody, ballBody}) {
    EXPECT_FALSE(rb->isKinematic());
    // Half a second of free fall from rest covers about 1.2 units under ordinary gravity, well
    // beyond the 0.5 asked for.
    EXPECT_LT(rb->position().y, -0.5f);
  }
}

TEST(Props, TheHammerSwingsItsHeadToTheHammersOwnRotation) {
  test::TestWorld w;
  auto* hammerGo = rt::GameObject::Create("Hammer");
  // The head starts unrotated, so it has 100 degrees to swing before it matches the hammer.
  hammerGo->transform()->SetRotation(rt::Quaternion::Euler(0, 0, 100));
  auto* hummer = hammerGo->AddComponent<Hummer>();
  rt::Rigidbody* head = HeldBody("Head");
  hummer->_target = head->transform();
  hummer->_targerRigidbody = head;
  hummer->_duration = 2;
  w.Step();
  hummer->Execute();
  w.StepSeconds(0.3);
  // Out-elastic: most of the swing is over early.
  EXPECT_LT(rt::Quaternion::Angle(head->transform()->rotation(), hammerGo->transform()->rotation()),
            40);
  w.StepSeconds(2);
  EXPECT_LT(rt::Quaternion::Angle(head->transform()->rotation(), hammerGo->transform()->rotation()),
            0.5f);
}

TEST(Props, TheSpringStraightensItsCoilsAndShootsItsHittingPartOut) {
  test::TestWorld w;
  auto* base = rt::GameObject::Create("Base");
  base->transform()->SetRotation(rt::Quaternion::Euler(0, 30, 0));
  auto* springGo = rt::GameObject::Create("Spring", base->transform());
  auto* coil = rt::GameObject::Create("Coil", springGo->transform());
  // Starts 70 degrees of pitch away from the base's yaw of 30, which is the rotation the coil has
  // to end in.
  coil->transform()->SetRotation(rt::Quaternion::Euler(70, 30, 0));
  rt::Rigidbody* board = HeldBody("Board");
  auto* destination = rt::GameObject::Create("Destination");
  destination->transform()->SetPosition({0, 0, 3});
  auto* spring = springGo->AddComponent<Spring>();
  spring->_springParts = {coil->transform()};
  spring->_hittingPart = board->transform();
  spring->_destinationPoint = destination->transform();
  spring->_duration = 1;
  w.Step();
  spring->Execute();
  // Half a second longer than the duration, so both movements have finished.
  w.StepSeconds(1.5);
  EXPECT_LT(rt::Quaternion::Angle(coil->transform()->rotation(), base->transform()->rotation()),
            0.5f);
  EXPECT_LT(Vector3::Distance(board->position(), {0, 0, 3}), 0.01f);
  ASSERT_EQ(spring->_tweens.size(), 1u);
}

TEST(Props, ThornsComeOutAndThePlatformRidesItsPathInHalfASecond) {
  test::TestWorld w;
  auto* platformGo = rt::GameObject::Create("Platform");
  auto* thorn = rt::GameObject::Create("Thorn", platformGo->transform());
  thorn->SetActive(false);
  auto* end = rt::GameObject::Create("End");
  end->transform()->SetPosition({0, 2, 0});
  auto* mover = platformGo->AddComponent<PlayerMover>();
  // Keeps the mover idle until the platform is run; otherwise it could leave before the thorns are
  // out.
  mover->playOnAwake = false;
  mover->_target = platformGo->transform();
  mover->_wayPointsTransform = {end->transform()};
  mover->_pathType = rt::PathType::Linear;
  mover->_lookAt = 0;
  auto* platform = platformGo->AddComponent<ThornPlatform>();
  platform->_playerMover = mover;
  platform->_thorn = thorn;
  w.Step(5);
  EXPECT_EQ(platformGo->transform()->position().y, 0);
  platform->Execute();
  // Thorns show in the same call, without a step, while the ride itself needs time.
  EXPECT_TRUE(thorn->activeSelf());
  // Slightly more than the half second of the ride, to allow for whole frames.
  w.StepSeconds(0.55);
  EXPECT_NEAR(platformGo->transform()->position().y, 2, 0.01f);
}

// Stands in for a breakable support and only counts how often it is told to break.
struct CountingSupport : rt::Component, IDestroy {
  int broken = 0;
  float breakThreshold() const override { return 1; }
  float GetMagnitude() const override { return 0; }
  void Destory() override { ++broken; }
};

TEST(Props, TheFerrisWheelTurnsWithLevelCabinsUntilHitThenBreaksLooseAndRollsOff) {
  test::TestWorld w;
  auto* root = rt::GameObject::Create("FerrisWheel");
  auto* wheelGo = rt::GameObject::Create("Wheel", root->transform());
  wheelGo->AddComponent<rt::BoxCollider>();
  auto* rb = wheelGo->AddComponent<rt::Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  auto* arm = rt::GameObject::Create("Arm", wheelGo->transform());
  arm->transform()->SetLocalPosition({0, 3, 0});
  auto* cabinGo = rt::GameObject::Create("Cabin", arm->transform());
  // The component sits on the seat, while the rotation checked below is that of the cabin above
  // it.
  auto* cabin =
      rt::GameObject::Create("Seat", cabinGo->transform())->AddComponent<FerrysWheelCabine>();
  auto* support = rt::GameObject::Create("Support")->AddComponent<CountingSupport>();
  auto* wheel = root->AddComponent<FerrysWheel>();
  wheel->_target = wheelGo->transform();
  wheel->_rigidbody = rb;
  wheel->_objectsDestroy = {support};
  auto* trigger = rt::GameObject::Create("Trigger")->AddComponent<FerrisWheelTrigger>();
  trigger->_ferrysWheel = wheel;

  w.StepSeconds(3);
  EXPECT_TRUE(wheel->_tween.IsPlaying());
  // The wheel has to be clearly turned, or the level cabin in the next check would prove nothing.
  EXPECT_GT(rt::Quaternion::Angle(wheelGo->transform()->rotation(), rt::Quaternion::identity()),
            10);
  // The cabin hangs as it started.
  EXPECT_LT(rt::Quaternion::Angle(cabinGo->transform()->rotation(), rt::Quaternion::identity()),
            0.5f);
  (void)cabin;

  trigger->Execute();
  EXPECT_TRUE(trigger->isExecuted());
  EXPECT_TRUE(wheel->isHit());
  EXPECT_EQ(support->broken, 1);
  // The turning tween has to end here: it would otherwise go on setting the rotation of a body
  // that is now left to physics.
  EXPECT_FALSE(wheel->_tween.IsActive());
  EXPECT_FALSE(rb->isKinematic());
  w.Step();
  // One step after the hit the wheel already moves fast along +z, so it is pushed and not merely
  // let go.
  EXPECT_GT(rb->velocity().z, 20);
  w.StepSeconds(0.5);
  EXPECT_LT(rb->position().y, -0.5f);
}

TEST(Props, FireworksShowForTwoSecondsOnAWin) {
  test::TestWorld w;
  auto* go = rt::GameObject::Create("Fireworks");
  auto* show = rt::GameObject::Create("Show", go->transform());
  show->SetActive(false);
  go->AddComponent<PyrotechnicFirework>()->_firework = show;
  w.Step();
  // The event is static, so the component hears it without any link to the level.
  main::level::Level::onWin.Invoke();
  EXPECT_TRUE(show->activeSelf());
  // 1.9 and then 2.1 seconds after the win, on either side of the two second show.
  w.StepSeconds(1.9);
  EXPECT_TRUE(show->activeSelf());
  w.StepSeconds(0.2);
  EXPECT_FALSE(show->activeSelf());
  // Gone with its object: a later win reaches nobody.
  rt::DestroyImmediate(go);
  main::level::Level::onWin.Invoke();
  // The static event outlives the object, so the component has to remove its handler when
  // destroyed; a handler left behind would be called on a dead component.
  EXPECT_TRUE(main::level::Level::onWin.empty());
}

}  // namespace
}  // namespace ragshot
