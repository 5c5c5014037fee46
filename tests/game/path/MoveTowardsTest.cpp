/*
 * Drives the path movers through a simulated world and checks where they stop, how they turn and
 * when they report the end of a path. Make builds a mover with its path and flags in place before
 * it wakes; a test then advances the world and reads back the transform, the speeds or the log.
 * Values that matter in the middle of a run are caught by onPathEnd handlers or by a StepProbe,
 * which have to be attached before the stepping they are meant to observe.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/path/DynamicMove.h"
#include "game/path/LocalMove.h"
#include "game/path/MoveOnPattern.h"
#include "game/path/PathFixture.h"
#include "game/path/StaticMove.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"

namespace ragshot {
namespace {

using path::TransformType;
using rt::Quaternion;
using rt::Vector3;

struct MoveTowards : ::testing::Test, test::PathWorld {
  // The fields are filled inside Build because Awake and OnEnable run when it ends and must
  // already find them. A null info is passed through as it is, which the test for a missing path
  // asset relies on.
  template <class M>
  M* Make(std::shared_ptr<path::TracerInfo> info, bool loop, rt::Transform* parent = nullptr) {
    M* m = nullptr;
    Build([&] {
      rt::GameObject* go = rt::GameObject::Create("Mover", parent);
      m = go->template AddComponent<M>();
      m->_points = std::move(info);
      m->_isMoving = true;
      m->_isLooping = loop;
    });
    return m;
  }
};

TEST_F(MoveTowards, ANonLoopingMoverRaisesThePathEndOnceAndStopsOnTheLastPoint) {
  auto* m = Make<path::StaticMove>(
      Info({{0, 0, 0}, {0, 0, 3}, {3, 0, 3}}, TransformType::Global,
           {Quaternion::identity(), Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 180, 0)}),
      false);
  int ends = 0;
  m->onPathEnd().Subscribe([&] { ++ends; });
  // Two legs of 3 units each give 6.
  EXPECT_FLOAT_EQ(m->TotalDistance(), 6);
  w.StepSeconds(3);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(m->isMoving());
  // Exact equality is deliberate: the mover has to land on the point itself, not merely close to
  // it.
  EXPECT_EQ(m->transform()->position(), Vector3(3, 0, 3));
  EXPECT_LT(test::Angle(m->transform()->rotation(), Quaternion::Euler(0, 180, 0)), 0.05f);
  // The speed can still be changed once the mover has stopped.
  m->SetSpeed(4);
  EXPECT_EQ(m->movingSpeed(), 4);
}

TEST_F(MoveTowards, TheTurnIsTimedToEndOnArrival) {
  auto* m = Make<path::StaticMove>(Info({{0, 0, 0}, {0, 0, 4}}, TransformType::Global,
                                        {Quaternion::identity(), Quaternion::Euler(0, 90, 0)}),
                                   false);
  w.Step();  // the first frame sets the heading
  // Turn speed is the angle times the moving speed over the leg length: 90 * 10 / 4 = 225 degrees
  // per second. The leg takes 4 / 10 = 0.4 s, and 0.4 * 225 = 90 degrees, so both finish together.
  EXPECT_NEAR(m->rotateSpeed(), 90 * 10 / 4.0f, 1e-3f);
  test::StepProbe* probe = m->gameObject()->AddComponent<test::StepProbe>();
  bool checked = false;
  probe->onStep = [&] {
    // Takes the first step at or past z = 2, the middle of the 4 unit leg. The small margin keeps
    // rounding from pushing the check one step later, where the angle would be well over 45.
    if (checked || m->transform()->position().z < 2 - 1e-4f) return;
    checked = true;  // half way: half turned
    EXPECT_NEAR(test::Angle(m->transform()->rotation(), Quaternion::identity()), 45, 0.5f);
  };
  w.StepSeconds(1);
  // Without this the test would pass even if the mover never got half way.
  EXPECT_TRUE(checked);
}

TEST_F(MoveTowards, ALocalPathFollowsItsParentAndAGlobalOneIgnoresIt) {
  rt::GameObject* base = rt::GameObject::Create("Base");
  // The parent is both moved and turned, so a mover that applied just one of the two would miss
  // the expected point.
  base->transform()->SetPositionAndRotation({10, 0, 0}, Quaternion::Euler(0, 90, 0));
  auto* local = Make<path::StaticMove>(Info({{0, 0, 0}, {0, 0, 2}}, TransformType::Local), false,
                                       base->transform());
  auto* global = Make<path::StaticMove>(Info({{0, 0, 0}, {0, 0, 2}}, TransformType::Global), false,
                                        base->transform());
  EXPECT_EQ(local->transformType(), TransformType::Local);
  w.StepSeconds(1);
  EXPECT_LT(Vector3::Distance(local->transform()->localPosition(), {0, 0, 2}), 1e-5f);
  // The parent's 90 degree yaw takes local (0, 0, 2) to (2, 0, 0), and its offset of 10 makes that
  // (12, 0, 0).
  EXPECT_LT(Vector3::Distance(local->transform()->position(), {12, 0, 0}), 1e-4f);
  EXPECT_LT(Vector3::Distance(global->transform()->position(), {0, 0, 2}), 1e-4f);
}

TEST_F(MoveTowards, DynamicMoveRestartsItsSpeedCurveEveryLap) {
  auto* m = Make<path::DynamicMove>(Info({{0, 0, 0}, {0, 0, 4}}), true);
  // The curve is a multiplier on the base speed: 1 at the start and 5 after 10 s, so 1.4 at 1 s,
  // which gives 14 units per second.
  m->_movingSpeedGraph = rt::AnimationCurve::Linear(0, 1, 10, 5);  // speeds up over 10 s
  std::vector<float> lapTimes;
  // The curve's clock is read inside the event, so it must not have been reset yet when the end is
  // raised; otherwise the recorded values would not be lap lengths.
  m->onPathEnd().Subscribe([&] { lapTimes.push_back(m->time()); });
  w.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(m->baseSpeed(), 10);
  w.StepSeconds(8);
  // The first lap is the way out (4); every later one is back and out again (8).
  ASSERT_GE(lapTimes.size(), 4u);
  // Every lap starts from the curve's beginning, so every lap takes as long.
  for (size_t i = 2; i < lapTimes.size(); ++i) EXPECT_NEAR(lapTimes[i], lapTimes[1], 0.021f);
  // After 8 s a clock that ran on would be far beyond one lap's time.
  EXPECT_LT(m->time(), lapTimes[1] + 0.021f);
  EXPECT_NEAR(m->movingSpeed(), m->_movingSpeedGraph.Evaluate(m->time()) * 10, 1e-3f);
  EXPECT_GT(m->movingSpeed(), 10);
}

TEST_F(MoveTowards, LocalMoveWalksLocalPositionsWithoutTurning) {
  rt::GameObject* base = rt::GameObject::Create("Base");
  base->transform()->SetPosition({0, 5, 0});
  auto* m = Make<path::LocalMove>(
      Info({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}, TransformType::Global,
           {Quaternion::identity(), Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 90, 0)}),
      false, base->transform());
  int ends = 0;
  m->onPathEnd().Subscribe([&] { ++ends; });
  w.StepSeconds(1);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(m->transform()->localPosition(), Vector3(1, 0, 1));
  // The parent's height of 5 is added to the local end point, although the path itself is marked
  // Global.
  EXPECT_EQ(m->transform()->position(), Vector3(1, 5, 1));
  // The path holds 90 degree rotations, so an unchanged rotation shows that they are ignored.
  EXPECT_EQ(m->transform()->rotation(), Quaternion::identity());
}

TEST_F(MoveTowards, MoveOnPatternCountsItsWayAlongWithoutTurning) {
  // Two rotations are given for three points; Info fills in identity for the last.
  auto* m = Make<path::MoveOnPattern>(Info({{0, 0, 0}, {0, 0, 2}, {2, 0, 2}}, TransformType::Global,
                                           {Quaternion::identity(), Quaternion::Euler(0, 90, 0)}),
                                      false);
  w.StepSeconds(1);
  EXPECT_FALSE(m->isMoving());
  EXPECT_LT(Vector3::Distance(m->transform()->position(), {2, 0, 2}), 1e-4f);
  EXPECT_EQ(m->transform()->rotation(), Quaternion::identity());
}

TEST_F(MoveTowards, MoveOnPatternTurnsLaterHeadingsOfALocalPathByItsRotation) {
  auto* m = Make<path::MoveOnPattern>(Info({{0, 0, 0}, {0, 0, 2}, {0, 0, 4}}, TransformType::Local),
                                      false);
  // Set after Make has returned, so the mover is already awake when it is turned.
  m->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  Vector3 turnedAt, heading;
  bool turned = false;
  m->gameObject()->AddComponent<test::StepProbe>()->onStep = [&] {
    // Records just the first step on which the mover heads for point 2, which is the step that
    // reached point 1.
    if (m->indexNextPoint() != 2 || turned) return;
    turned = true;
    turnedAt = m->transform()->position();
    heading = m->nextPosition();
  };
  w.StepSeconds(0.5);
  // The first heading is taken as it is; the next one is turned with the mover: +z becomes +x.
  ASSERT_TRUE(turned);
  EXPECT_LT(Vector3::Distance(turnedAt, {0, 0, 2}), 1e-4f);
  // The whole point (0, 0, 4) is turned about the origin, giving (4, 0, 0). Turning just the leg
  // of 2 units would have given (2, 0, 2).
  EXPECT_LT(Vector3::Distance(heading, {4, 0, 0}), 1e-4f);
  w.StepSeconds(1);
  EXPECT_LT(Vector3::Distance(m->transform()->position(), {4, 0, 0}), 1e-4f);
}

TEST_F(MoveTowards, AMoverWithoutAPathAssetSaysSoAndSwitchesOff) {
  auto* a = Make<path::MoveOnPattern>(nullptr, false);
  auto* b = Make<path::StaticMove>(nullptr, false);
  auto* c = Make<path::LocalMove>(nullptr, false);
  // One line for each of the three movers, logged while they are being built.
  EXPECT_EQ(w.CountLogged("You need add tracer info..."), 3);
  EXPECT_FALSE(a->enabled());
  EXPECT_FALSE(b->enabled());
  EXPECT_FALSE(c->enabled());
  w.Step(5);  // nothing runs, nothing throws

  auto* empty = Make<path::StaticMove>(Info({}), false);
  auto* single = Make<path::StaticMove>(Info({{1, 1, 1}}), false);
  w.Step(2);
  EXPECT_TRUE(w.Logged("No points for trace..."));
  EXPECT_FALSE(empty->enabled());
  EXPECT_TRUE(w.Logged("There is just one point it's not enough"));
  // The mover is not even placed on its single point (1, 1, 1).
  EXPECT_EQ(single->transform()->position(), Vector3::zero());
  EXPECT_EQ(w.CountLogged("Exception"), 0);
}

TEST_F(MoveTowards, AKinematicPlatformBodyFollowsItsMover) {
  path::StaticMove* m = nullptr;
  rt::Rigidbody* body = nullptr;
  Build([&] {
    rt::GameObject* go = rt::GameObject::Create("Platform");
    go->AddComponent<rt::BoxCollider>();
    body = go->AddComponent<rt::Rigidbody>();
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    m = go->AddComponent<path::StaticMove>();
    m->_points = Info({{0, 0, 0}, {0, 0, 4}});
    m->_isMoving = true;
  });
  // At 10 units per second the body is about 2 units along its 4 unit leg, so it is still moving
  // when its velocity is read below.
  w.StepSeconds(0.2);
  float z = m->transform()->position().z;
  EXPECT_GT(z, 0.5f);
  EXPECT_LT(Vector3::Distance(body->position(), m->transform()->position()), 1e-4f);
  EXPECT_NEAR(body->velocity().z, 10, 0.5f);
}

}  // namespace
}  // namespace ragshot
