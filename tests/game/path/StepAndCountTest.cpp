/*
 * Checks the movers that advance by a fixed share of their heading in each physics step, one fed
 * by scene markers and the other by path data. MakeRoute builds a marker route with a mover and a
 * probe that stores a Sample after each step, and Arrival searches those samples for the step on
 * which a point was reached. The remaining tests build their movers directly and check separate
 * targets, refused paths, starting and stopping.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/path/PathFixture.h"
#include "game/path/TransformOnPoints.h"
#include "game/path/TransformOnTracerInfo.h"

namespace ragshot {
namespace {

using path::TransformOnPoints;
using path::TransformOnTracerInfo;
using rt::Quaternion;
using rt::Vector3;

struct Sample {
  Vector3 position;
  Quaternion rotation;
  // The index the mover is heading for once the step is over, so on an arrival it already names
  // the following point.
  int next;
};

struct StepAndCount : ::testing::Test, test::PathWorld {
  TransformOnPoints* mover = nullptr;
  std::vector<Sample> samples;
  int ends = 0;

  // Markers at (0,0,0), (0,0,2) turned 90 degrees, then a short last leg of 0.5.
  void MakeRoute(bool loop) {
    Build([&] {
      rt::Transform* route = Markers(
          {{0, 0, 0}, {0, 0, 2}, {0.5f, 0, 2}},
          {Quaternion::identity(), Quaternion::Euler(0, 90, 0), Quaternion::Euler(0, 180, 0)});
      rt::GameObject* go = rt::GameObject::Create("Mover");
      // Away from the route, so finding the mover on point 0 proves that it was placed there.
      go->transform()->SetPosition({5, 5, 5});
      mover = go->AddComponent<TransformOnPoints>();
      mover->_parentTracePoint = route;
      mover->moveOnStart = true;
      mover->_isLooping = loop;
      // Added after the mover, so the probe sees the pose the mover has just set in the same step.
      auto* probe = go->AddComponent<test::StepProbe>();
      probe->onStep = [this, go] {
        samples.push_back(
            {go->transform()->position(), go->transform()->rotation(), mover->indexNextPoint()});
      };
    });
    mover->onPathEnd().Subscribe([this] { ++ends; });
  }
  // The sample of the step that arrived at point `index` (its heading moved past it).
  const Sample* Arrival(int reachedIndex) const {
    // Starts at 1 because an arrival shows up as a change from the sample before it. The first
    // match wins, and null means the point was not reached. The result points into samples, so it
    // is valid only until further stepping adds to them.
    for (size_t i = 1; i < samples.size(); ++i)
      if (samples[i - 1].next == reachedIndex && samples[i].next != reachedIndex)
        return &samples[i];
    return nullptr;
  }
};

TEST_F(StepAndCount, CoversTwoTenthsPerStepAndLandsOnEachPointFacingItsRotation) {
  MakeRoute(false);
  // Enabled with markers: starts on point 0 heading for point 1.
  EXPECT_LT(Vector3::Distance(mover->transform()->position(), {0, 0, 0}), 1e-6f);
  EXPECT_EQ(mover->tracePoints().size(), 3u);
  w.StepSeconds(2);
  // Guards the fixed indexes used below.
  ASSERT_GE(samples.size(), 20u);

  // First leg: 0.2 per step along +z, the turn half done half way.
  for (size_t i = 0; i < 9; ++i) {
    // The first sample is taken after a step, so its distance is measured from the starting point.
    Vector3 before = i == 0 ? Vector3::zero() : samples[i - 1].position;
    EXPECT_NEAR(Vector3::Distance(before, samples[i].position), 0.2f, 1e-5f) << i;
  }
  // The 2 unit leg takes 2 / 0.2 = 10 steps. Index 4 is the fifth of them, half way, so 45 of the
  // 90 degrees are done.
  EXPECT_NEAR(test::Angle(samples[4].rotation, Quaternion::identity()), 45, 0.5f);

  const Sample* at1 = Arrival(1);
  ASSERT_NE(at1, nullptr);
  EXPECT_LT(Vector3::Distance(at1->position, {0, 0, 2}), 1e-4f);
  EXPECT_LT(test::Angle(at1->rotation, Quaternion::Euler(0, 90, 0)), 0.05f);

  // Found only if the index moves on from the last point even though the mover does not loop.
  const Sample* at2 = Arrival(2);
  ASSERT_NE(at2, nullptr);
  EXPECT_LT(Vector3::Distance(at2->position, {0.5f, 0, 2}), 1e-4f);
  EXPECT_LT(test::Angle(at2->rotation, Quaternion::Euler(0, 180, 0)), 0.05f);

  // Not looping: raised once at the last point, then it stays there.
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(mover->isMoving());
  Vector3 rest = mover->transform()->position();
  w.Step(30);
  EXPECT_EQ(mover->transform()->position(), rest);
}

TEST_F(StepAndCount, ALegShorterThanOneUnitIsTravelledInProportionToItsLength) {
  MakeRoute(false);
  w.StepSeconds(2);
  // The last leg is 0.5 long: heading of length 0.5, so 0.1 per step and 5 steps for it.
  std::vector<float> lastLeg;
  // Both samples must be heading for point 2. This leaves out the step that ends on the corner,
  // which still belongs to the first leg, and the final one, after which the index has changed.
  for (size_t i = 1; i < samples.size(); ++i)
    if (samples[i - 1].next == 2 && samples[i].next == 2)
      lastLeg.push_back(Vector3::Distance(samples[i - 1].position, samples[i].position));
  ASSERT_GE(lastLeg.size(), 3u);
  for (float d : lastLeg) EXPECT_NEAR(d, 0.1f, 1e-5f);
}

TEST_F(StepAndCount, ALoopingMoverComesBackToTheFirstPointEveryLap) {
  MakeRoute(true);
  w.StepSeconds(6);
  EXPECT_GE(ends, 2);
  EXPECT_TRUE(mover->isMoving());
  // The mover starts out heading for point 1, so the first arrival at point 0 is the end of a
  // whole lap.
  const Sample* back = Arrival(0);
  ASSERT_NE(back, nullptr);
  EXPECT_LT(Vector3::Distance(back->position, {0, 0, 0}), 1e-3f);
}

TEST_F(StepAndCount, ASeparateTargetTravelsThePathWhileTheMoverStays) {
  rt::GameObject* body = nullptr;
  TransformOnTracerInfo* m = nullptr;
  Build([&] {
    body = rt::GameObject::Create("Body");
    rt::GameObject* go = rt::GameObject::Create("Driver");
    // Far from the path, so a driver that moved itself instead of its target would be noticed.
    go->transform()->SetPosition({100, 0, 0});
    m = go->AddComponent<TransformOnTracerInfo>();
    m->_target = body->transform();
    m->moveOnStart = true;
    // 3 units at 0.2 per step take 15 steps, which fit well within the second.
    m->_points = Info({{0, 0, 0}, {0, 0, 3}});
  });
  w.StepSeconds(1);
  EXPECT_LT(Vector3::Distance(body->transform()->position(), {0, 0, 3}), 1e-4f);
  EXPECT_EQ(m->transform()->position(), Vector3(100, 0, 0));
}

TEST_F(StepAndCount, MissingOrTooFewPointsAreRefusedWithTheirLines) {
  rt::GameObject* go = rt::GameObject::Create("Mover");
  auto* m = go->AddComponent<TransformOnTracerInfo>();

  m->SetPoints(nullptr);
  EXPECT_TRUE(w.Logged("There is no points please add it for can make on trade."));
  m->AllowMove(nullptr);
  // Both entry points refuse a null path with the same line, so the count goes from one to two.
  EXPECT_EQ(w.CountLogged("There is no points please add it for can make on trade."), 2);
  EXPECT_FALSE(m->isMoving());

  m->SetPoints(Info({{1, 2, 3}}));
  EXPECT_TRUE(w.Logged("There is just one point it's not enough"));
  // A single point is refused but leaves the component switched on, while an empty path below
  // switches it off.
  EXPECT_TRUE(m->enabled());

  m->SetPoints(Info({}));
  EXPECT_TRUE(w.Logged("No points for trace..."));
  EXPECT_FALSE(m->enabled());
}

TEST_F(StepAndCount, AllowMoveStartsOnceAndStopMoveHalts) {
  rt::GameObject* go = rt::GameObject::Create("Mover");
  auto* m = go->AddComponent<TransformOnTracerInfo>();
  // Long enough that the mover is still on its way after half a second.
  auto info = Info({{0, 0, 0}, {0, 0, 10}});
  m->AllowMove(info);
  EXPECT_TRUE(m->isMoving());
  w.StepSeconds(0.5);
  float z = go->transform()->position().z;
  EXPECT_GT(z, 1.0f);
  m->AllowMove(info);  // already moving: carries on rather than starting over
  w.Step();
  // Starting over would have put it back near z = 0, well below the earlier value.
  EXPECT_GE(go->transform()->position().z, z);
  m->StopMove();
  // Read again after the stop, because the mover has advanced since z was first taken.
  z = go->transform()->position().z;
  w.Step(10);
  EXPECT_EQ(go->transform()->position().z, z);
  EXPECT_EQ(m->rotateSpeed(), 1000);
}

}  // namespace
}  // namespace ragshot
