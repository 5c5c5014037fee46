/*
 * Checks how the frame clock turns real time into game time and fixed physics steps. Most tests
 * drive a TestWorld whose frames last 1/60 s, while the stall test supplies its own clock.
 * StepCounter sits in the scene and records what the fixed steps see. Time is static state, so its
 * values are read after the frames have run, and often as differences from a noted start.
 */
#include <gtest/gtest.h>

#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

// Counts fixed steps per frame and remembers what deltaTime said inside them.
struct StepCounter : rt::Component {
  // Counts the steps of the current frame; LateUpdate folds it into maxPerFrame and sets it back
  // to zero. This relies on a frame's fixed steps running before its LateUpdate.
  int fixedThisFrame = 0;
  int totalFixed = 0;
  int maxPerFrame = 0;
  float fixedDelta = 0;
  double lastFixedTime = 0;
  void FixedUpdate() override {
    ++fixedThisFrame;
    ++totalFixed;
    fixedDelta = rt::Time::deltaTime();
    lastFixedTime = rt::Time::time();
  }
  void LateUpdate() override {
    maxPerFrame = std::max(maxPerFrame, fixedThisFrame);
    fixedThisFrame = 0;
  }
};

TEST(TimeClock, SimulatedFrameIsExactlyOneSixtieth) {
  test::TestWorld w;
  w.Step(1);
  EXPECT_EQ(rt::Time::frameCount(), 1);
  w.Step(59);
  EXPECT_EQ(rt::Time::frameCount(), 60);
  EXPECT_NEAR(rt::Time::unscaledDeltaTime(), 1.0 / 60.0, 1e-7);
  EXPECT_NEAR(rt::Time::deltaTime(), 1.0 / 60.0, 1e-7);
  EXPECT_NEAR(rt::Time::time(), 1.0, 1e-5);
  // Real time trails game time by one frame: the first frame already adds 1/60 s to time(), while
  // the real clock has run just the 59 intervals between 60 frames.
  EXPECT_NEAR(rt::Time::realtimeSinceStartup(), 59.0 / 60.0, 1e-9);
  EXPECT_NEAR(rt::Time::unscaledTime(), 1.0, 1e-9);
}

TEST(TimeClock, TimeScaleStretchesGameTimeOnly) {
  test::TestWorld w;
  w.Step();
  rt::Time::SetTimeScale(0.25f);
  // Both readings are taken after the first frame, so its unscaled 1/60 s drops out of the
  // differences. The 60 frames then add 60 x 0.25/60 = 0.25 s of game time.
  double t0 = rt::Time::time(), r0 = rt::Time::realtimeSinceStartup();
  w.Step(60);
  EXPECT_NEAR(rt::Time::time() - t0, 0.25, 1e-5);
  EXPECT_NEAR(rt::Time::realtimeSinceStartup() - r0, 1.0, 1e-9);
  EXPECT_NEAR(rt::Time::deltaTime(), 0.25f / 60.0f, 1e-7);
  EXPECT_NEAR(rt::Time::unscaledDeltaTime(), 1.0f / 60.0f, 1e-7);
  rt::Time::SetTimeScale(-2);
  EXPECT_EQ(rt::Time::timeScale(), 0.0f) << "a negative scale is clamped";
}

// One row of the table: frames run at timeScale, the exact total of fixed steps, and the most that
// one frame may run.
struct FixedCase {
  const char* name;
  float timeScale;
  int frames;
  int expectedSteps;
  int maxPerFrame;
};

class TimeFixedSteps : public ::testing::TestWithParam<FixedCase> {};

TEST_P(TimeFixedSteps, FixedStepsPerFrame) {
  const FixedCase& c = GetParam();
  test::TestWorld w;
  auto* counter = rt::GameObject::Create("c")->AddComponent<StepCounter>();
  w.Step();  // started, and no fixed step yet (1/60 s < 0.02 s)
  rt::Time::SetTimeScale(c.timeScale);
  w.Step(c.frames);
  // The unscaled first frame leaves 0.83 of a step waiting, which keeps the totals clear of
  // rounding. For slowMotion, 1/60 + 600 x 0.05/60 = 0.5167 s, or 25.8 steps of 0.02 s, so 25 have
  // run.
  EXPECT_EQ(counter->totalFixed, c.expectedSteps);
  EXPECT_LE(counter->maxPerFrame, c.maxPerFrame);
  // The frozen case runs no step at all, so its recorded values are still the initial zeros.
  if (counter->totalFixed > 0) {
    EXPECT_FLOAT_EQ(counter->fixedDelta, 0.02f) << "deltaTime inside FixedUpdate is the step";
    EXPECT_NEAR(counter->lastFixedTime, 0.02 * counter->totalFixed, 1e-3);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, TimeFixedSteps,
                         ::testing::Values(FixedCase{"oneSecond", 1.0f, 60, 50, 1},
                                           FixedCase{"tenSeconds", 1.0f, 600, 500, 1},
                                           FixedCase{"tenMinutes", 1.0f, 36000, 30000, 1},
                                           FixedCase{"slowMotion", 0.05f, 600, 25, 1},
                                           FixedCase{"frozen", 0.0f, 600, 0, 0},
                                           FixedCase{"double", 2.0f, 60, 100, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimeFixedSteps, EveryFrameRunsAtMostOneStepAtNormalSpeed) {
  test::TestWorld w;
  auto* counter = rt::GameObject::Create("c")->AddComponent<StepCounter>();
  std::vector<int> perFrame;
  int last = 0;
  for (int i = 0; i < 12; ++i) {
    w.Step();
    perFrame.push_back(counter->totalFixed - last);
    last = counter->totalFixed;
  }
  // After n frames n/60/0.02 whole steps are due. Frame 6 reaches exactly 0.1 s, five steps, and
  // must run the fifth; frame 7 reaches 5.83 and runs none. The pattern then repeats every six
  // frames.
  EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 1, 1, 1, 1, 0, 1, 1, 1, 1, 1}));
}

// A clock whose frames take as long as the test says.
class JumpClock : public rt::Clock {
 public:
  double Now() override { return now; }
  double now = 0;
};

TEST(TimeClock, StallIsCappedSoPhysicsDoesNotExplode) {
  auto clock = std::make_unique<JumpClock>();
  // Ownership moves into the runtime on the next line, so this raw pointer is valid while the
  // runtime lives.
  JumpClock* c = clock.get();
  rt::Runtime runtime(std::move(clock));
  auto* counter = rt::GameObject::Create("c")->AddComponent<StepCounter>();
  runtime.Frame();
  c->now = 5.0;  // a five-second hitch
  runtime.Frame();
  EXPECT_NEAR(rt::Time::unscaledDeltaTime(), 5.0, 1e-6);
  EXPECT_NEAR(rt::Time::deltaTime(), rt::Time::maximumDeltaTime(), 1e-6);
  // Without the cap, five seconds would mean 250 steps of 0.02 s in one frame. The unscaled delta
  // still reports the full hitch.
  EXPECT_LE(counter->totalFixed, 17);
}

TEST(TimeSettings, StoredForTheHost) {
  test::TestWorld w;
  EXPECT_EQ(rt::Time::fixedDeltaTime(), 0.02f);
  rt::Time::SetTargetFrameRate(60);
  rt::Time::SetVSyncCount(0);
  rt::Time::SetScreenNeverSleeps(true);
  EXPECT_EQ(rt::Time::targetFrameRate(), 60);
  EXPECT_EQ(rt::Time::vSyncCount(), 0);
  EXPECT_TRUE(rt::Time::screenNeverSleeps());
  // A new runtime starts from the defaults.
  w.runtime.reset();
  // The old runtime is gone before this one starts, because both would work on the same static
  // Time state.
  rt::Runtime fresh;
  EXPECT_EQ(rt::Time::timeScale(), 1.0f);
  EXPECT_EQ(rt::Time::frameCount(), 0);
}

}  // namespace
}  // namespace ragshot
