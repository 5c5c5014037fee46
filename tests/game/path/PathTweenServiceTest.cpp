/*
 * Checks the tween that carries a transform through a list of waypoints. The fixture makes a
 * runner at the origin and two waypoints, and Start creates a service whose end action counts into
 * ended. The tests step the world and compare the runner's position, the playing state and that
 * count for a full run, an early stop and a looping route.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/path/DOTWeenPathService.h"
#include "game/path/PathFixture.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {
namespace {

using path::DOTWeenPathService;
using rt::Vector3;

struct PathTweenService : ::testing::Test, test::PathWorld {
  // The world belongs to a base class, so it already exists when this member creates its object.
  rt::Transform* runner = rt::GameObject::Create("Runner")->transform();
  std::vector<rt::Transform*> route;
  int ended = 0;
  void SetUp() override {
    // From the origin the way is 4 units along z and then 4 along x, so half of the length ends
    // exactly at the corner.
    for (Vector3 p : {Vector3{0, 0, 4}, Vector3{4, 0, 4}}) {
      route.push_back(rt::GameObject::Create("Waypoint")->transform());
      route.back()->SetPosition(p);
    }
  }
  std::unique_ptr<DOTWeenPathService> Start(float duration) {
    return std::make_unique<DOTWeenPathService>(runner, route, duration, [this] { ++ended; });
  }
};

TEST_F(PathTweenService, RunsOnceThroughTheWaypointsLookingAheadThenCallsBack) {
  auto service = Start(2);
  // Creating the service is enough to start the tween.
  EXPECT_TRUE(service->isPlaying());
  ASSERT_EQ(service->wayPoints().size(), 2u);
  // Moving a waypoint afterwards must not bend the running path.
  route[1]->SetPosition({100, 0, 0});  // taken when it started
  EXPECT_EQ(service->wayPoints()[1], Vector3(4, 0, 4));
  w.StepSeconds(1);
  // Half the time, half the length (linear ease): the first corner, facing along the way.
  EXPECT_LT(Vector3::Distance(runner->position(), {0, 0, 4}), 0.2f);
  EXPECT_EQ(ended, 0);
  // Brings the total to 2.2 s, just past the duration of 2 s.
  w.StepSeconds(1.2);
  EXPECT_LT(Vector3::Distance(runner->position(), {4, 0, 4}), 1e-3f);
  EXPECT_EQ(ended, 1);
  EXPECT_FALSE(service->isPlaying());
  EXPECT_GT(runner->forward().x, 0.9f);
  w.StepSeconds(2);
  EXPECT_EQ(ended, 1);
}

TEST_F(PathTweenService, StoppingKillsTheTweenWithoutTheEndAction) {
  auto service = Start(2);
  w.StepSeconds(0.5);
  service->StopTween();
  Vector3 at = runner->position();
  // Longer than the 1.5 s that were left, so a tween that was still alive would have moved the
  // runner and called back.
  w.StepSeconds(3);
  EXPECT_EQ(runner->position(), at);
  EXPECT_EQ(ended, 0);
  EXPECT_FALSE(rt::Tweens::IsTweening(runner));
  service->StopTween();  // nothing left to stop
}

TEST_F(PathTweenService, ALoopingRouteIsClosedAndNeverEnds) {
  auto service = std::make_unique<DOTWeenPathService>(runner, route, 1, [this] { ++ended; });
  service->isLooping = true;
  service->StartTween();  // again, now looping: the first tween is replaced
  // Three and a half laps of 1 s, none of which may count as an end.
  w.StepSeconds(3.5);
  EXPECT_EQ(ended, 0);
  EXPECT_TRUE(service->isPlaying());
  EXPECT_EQ(rt::Tweens::activeCount(), 1);
  service.reset();
}

TEST_F(PathTweenService, AMissingWaypointIsRefused) {
  route.push_back(nullptr);
  // The null entry is refused while the service is being created, before any stepping.
  EXPECT_THROW(Start(1), rt::ArgumentNullException);
}

}  // namespace
}  // namespace ragshot
