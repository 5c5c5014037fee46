/*
 * Pins down when routines resume, what stops them and how they fail. The fixture creates one Host
 * component and steps the world once, so test bodies begin after frame 1. A started routine runs
 * at once up to its first wait, and from there each w.Step() advances a single frame that may
 * resume it. Many tests count with Forever, whose tick total is one for the start plus one for
 * each frame in which it was resumed. The routine count kept by the runtime shows whether a
 * stopped routine was really dropped.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/routine/Routine.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using Calls = std::vector<std::string>;

// Records the frame phases around the routines it runs.
struct Host : rt::Component {
  Calls* calls = nullptr;
  // Off by default, so only tests that ask for the frame phases get them mixed into calls.
  bool record = false;
  void Update() override {
    if (record) calls->push_back("Update");
  }
  void LateUpdate() override {
    if (record) calls->push_back("LateUpdate");
  }
  void FixedUpdate() override {
    if (record) calls->push_back("FixedUpdate");
  }
};

struct RoutineFixture : ::testing::Test {
  // Declared before w and therefore destroyed after it, so a component that still writes during
  // teardown has a live list.
  Calls calls;
  test::TestWorld w;
  rt::GameObject* go = nullptr;
  Host* host = nullptr;
  void SetUp() override {
    go = rt::GameObject::Create("host");
    host = go->AddComponent<Host>();
    host->calls = &calls;
    w.Step();
  }
  // Frames until `done` turns true (at most `limit`).
  int FramesUntil(const bool& done, int limit = 2000) {
    int n = 0;
    while (!done && n < limit) {
      w.Step();
      ++n;
    }
    return n;
  }
};

// The awaiter is taken by value so that it lives in the coroutine's own frame. A reference could
// dangle once the caller's statement has ended.
rt::Routine Mark(Calls* calls, rt::detail::WaitAwaiter wait, const char* label) {
  co_await std::move(wait);
  calls->push_back(label);
}

TEST_F(RoutineFixture, EachWaitResumesAtItsPointOfTheFrame) {
  host->record = true;
  // The three routines are started in a different order from the one expected below, so the phase
  // each waits for must decide the order, not the start.
  host->StartRoutine(Mark(&calls, rt::NextFrame(), "next frame"));
  host->StartRoutine(Mark(&calls, rt::WaitForEndOfFrame(), "end of frame"));
  host->StartRoutine(Mark(&calls, rt::WaitForFixedUpdate(), "fixed step"));
  w.Step();  // frame 2: one fixed step
  EXPECT_EQ(calls, (Calls{"FixedUpdate", "fixed step", "Update", "next frame", "LateUpdate",
                          "end of frame"}));
}

TEST_F(RoutineFixture, NextFrameStartedInUpdateWaitsForTheNextFrame) {
  struct Starter : rt::Component {
    Calls* calls = nullptr;
    void Update() override {
      // The body runs inside this Update up to its first wait. NextFrame must not resume later in
      // frame 2, although routines are still resumed after Update in that frame. The end-of-frame
      // wait, begun in frame 3, is met in that same frame.
      if (rt::Time::frameCount() == 2) StartRoutine(Body());
    }
    rt::Routine Body() {
      calls->push_back("start " + std::to_string(rt::Time::frameCount()));
      co_await rt::NextFrame();
      calls->push_back("resume " + std::to_string(rt::Time::frameCount()));
      co_await rt::WaitForEndOfFrame();
      calls->push_back("end " + std::to_string(rt::Time::frameCount()));
    }
  };
  auto* s = go->AddComponent<Starter>();
  s->calls = &calls;
  w.Step(3);
  EXPECT_EQ(calls, (Calls{"start 2", "resume 3", "end 3"}));
}

struct WaitCase {
  const char* name;
  float timeScale;
  bool realtime;
  // A step is 1/60 s, so game time needs 60 / timeScale frames: 60 / 0.05 = 1200 for slow motion.
  // A realtime wait takes 60 at any scale, even zero.
  int frames;  // frames until one second of the wait has passed
};

class RoutineSeconds : public RoutineFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineSeconds, GameTimeStretchesRealTimeDoesNot) {
  const WaitCase& c = GetParam();
  rt::Time::SetTimeScale(c.timeScale);
  bool done = false;
  auto body = [](bool* flag, bool realtime) -> rt::Routine {
    if (realtime) {
      co_await rt::WaitForSecondsRealtime(1.0f);
    } else {
      co_await rt::WaitForSeconds(1.0f);
    }
    *flag = true;
  };
  host->StartRoutine(body(&done, c.realtime));
  EXPECT_EQ(FramesUntil(done), c.frames);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RoutineSeconds,
    ::testing::Values(WaitCase{"game", 1.0f, false, 60}, WaitCase{"gameHalf", 0.5f, false, 120},
                      WaitCase{"gameDouble", 2.0f, false, 30},
                      WaitCase{"gameSlowMo", 0.05f, false, 1200}, WaitCase{"real", 1.0f, true, 60},
                      WaitCase{"realHalf", 0.5f, true, 60}, WaitCase{"realFrozen", 0.0f, true, 60}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineFixture, FrozenTimeHoldsGameTimeWaits) {
  rt::Time::SetTimeScale(0);
  bool done = false;
  // The flag comes in as a parameter, which is copied into the coroutine frame. A capture would
  // stay in the lambda object, a temporary that is gone before the routine resumes.
  host->StartRoutine([](bool* d) -> rt::Routine {
    co_await rt::WaitForSeconds(0.1f);
    *d = true;
  }(&done));
  w.Step(600);
  EXPECT_FALSE(done);
  rt::Time::SetTimeScale(1);
  // 0.1 s at full speed is six frames, so none of the 600 frozen frames counted towards the wait.
  EXPECT_EQ(FramesUntil(done), 6);
}

TEST_F(RoutineFixture, WaitUntilAndWaitWhile) {
  bool open = false;
  int resumedAt = 0, whileAt = 0;
  host->StartRoutine([](bool* o, int* at) -> rt::Routine {
    co_await rt::WaitUntil([o] { return *o; });
    *at = static_cast<int>(rt::Time::frameCount());
  }(&open, &resumedAt));
  host->StartRoutine([](bool* o, int* at) -> rt::Routine {
    co_await rt::WaitWhile([o] { return !*o; });
    *at = static_cast<int>(rt::Time::frameCount());
  }(&open, &whileAt));
  w.Step(5);
  EXPECT_EQ(resumedAt, 0);
  open = true;
  w.Step();
  // SetUp used frame 1 and the five steps frames 2 to 6, so the first frame that sees open as true
  // is the seventh.
  EXPECT_EQ(resumedAt, 7);
  EXPECT_EQ(whileAt, 7);
}

TEST_F(RoutineFixture, AwaitingAHandleWaitsForThatRoutine) {
  Calls order;
  rt::RoutineHandle inner = host->StartRoutine([](Calls* o) -> rt::Routine {
    co_await rt::WaitForSeconds(0.5f);
    o->push_back("inner done");
  }(&order));
  EXPECT_TRUE(inner.running());
  host->StartRoutine([](Calls* o, rt::RoutineHandle h) -> rt::Routine {
    co_await h;
    o->push_back("outer resumed");
    // A finished routine's handle does not wait at all.
    co_await h;
    o->push_back("outer again");
  }(&order, inner));
  // Enough for the inner wait of 0.5 s. The outer routine has no timer of its own and gets past
  // both awaits only through the handle.
  w.StepSeconds(0.6);
  EXPECT_FALSE(inner.running());
  EXPECT_EQ(order, (Calls{"inner done", "outer resumed", "outer again"}));
}

rt::Routine Forever(int* ticks) {
  for (;;) {
    // Counts before waiting, so the total is already 1 when StartRoutine returns.
    ++*ticks;
    co_await rt::NextFrame();
  }
}

TEST_F(RoutineFixture, StopsWithItsOwner) {
  struct Case {
    const char* what;
    std::function<void(RoutineFixture&)> act;
    // Brings the host back to a state in which routines can start, which the next case needs. It
    // is empty where nothing has to be undone.
    std::function<void(RoutineFixture&)> undo;
  };
  std::vector<Case> cases = {
      {"disabled", [](RoutineFixture& f) { f.host->SetEnabled(false); },
       [](RoutineFixture& f) { f.host->SetEnabled(true); }},
      {"deactivated", [](RoutineFixture& f) { f.go->SetActive(false); },
       [](RoutineFixture& f) { f.go->SetActive(true); }},
      {"parent deactivated",
       [](RoutineFixture& f) {
         // The host stays under this parent for the case after it, so the undo has to activate the
         // parent again.
         auto* p = rt::GameObject::Create("p");
         f.go->transform()->SetParent(p->transform());
         p->SetActive(false);
       },
       [](RoutineFixture& f) { f.go->transform()->parent()->gameObject()->SetActive(true); }},
      {"StopAllRoutines", [](RoutineFixture& f) { f.host->StopAllRoutines(); }, nullptr},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.what);
    int ticks = 0;
    host->StartRoutine(Forever(&ticks));
    w.Step(2);
    EXPECT_EQ(ticks, 3);
    c.act(*this);
    w.Step(3);
    if (c.undo) c.undo(*this);
    w.Step(3);
    // Still one tick for the start and two for the steps: undoing the cause must not revive the
    // routine.
    EXPECT_EQ(ticks, 3) << "a stopped routine does not come back";
    EXPECT_EQ(w.runtime->routines().count(), 0u);
  }
}

TEST_F(RoutineFixture, StopsWhenItsOwnerIsDestroyed) {
  int ticks = 0;
  host->StartRoutine(Forever(&ticks));
  rt::Destroy(go);
  w.Step(3);
  // Destroy waits for the end of the frame, so the routine gets one more tick after its start.
  EXPECT_EQ(ticks, 2) << "resumed once in the frame of the Destroy call";
  EXPECT_EQ(w.runtime->routines().count(), 0u);
}

TEST_F(RoutineFixture, StopRoutineByHandle) {
  int a = 0, b = 0;
  rt::RoutineHandle ha = host->StartRoutine(Forever(&a));
  host->StartRoutine(Forever(&b));
  host->StopRoutine(ha);
  EXPECT_FALSE(ha);
  w.Step(2);
  // Stopped before any frame ran, a keeps only its starting tick, while b gains two from the
  // steps.
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 3);
  host->StopRoutine(ha);  // stopping nothing is harmless
}

TEST_F(RoutineFixture, RoutineStoppingItselfOrDestroyingItsOwner) {
  struct Self : rt::Component {
    int after = 0;
    rt::Routine Body(bool destroy) {
      co_await rt::NextFrame();
      if (destroy) {
        // Destroys the component whose coroutine is running right now. The coroutine frame has to
        // stay valid until the body reaches its next wait, and must not be resumed after that.
        rt::DestroyImmediate(gameObject());
      } else {
        StopAllRoutines();
      }
      co_await rt::NextFrame();
      ++after;
    }
  };
  auto* s = go->AddComponent<Self>();
  s->StartRoutine(s->Body(false));
  w.Step(3);
  EXPECT_EQ(s->after, 0);
  s->StartRoutine(s->Body(true));
  w.Step(3);
  // The component behind s is gone, so the runtime's count is checked and not s->after.
  EXPECT_EQ(w.runtime->routines().count(), 0u);
}

TEST_F(RoutineFixture, StartingOnAnInactiveObjectIsRefused) {
  go->SetActive(false);
  int ticks = 0;
  rt::RoutineHandle h = host->StartRoutine(Forever(&ticks));
  EXPECT_FALSE(h);
  // Zero and not one: calling Forever only creates the coroutine, and StartRoutine must refuse
  // before any of the body runs.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(
      w.Logged("Coroutine couldn't be started because the game object 'host' is inactive!"));
}

TEST_F(RoutineFixture, ExceptionIsLoggedOnceAndTheGameGoesOn) {
  int ticks = 0;
  host->StartRoutine(Forever(&ticks));
  host->StartRoutine([]() -> rt::Routine {
    co_await rt::NextFrame();
    throw std::runtime_error("routine broke");
  }());
  w.Step(4);
  EXPECT_EQ(w.CountLogged("routine broke"), 1);
  EXPECT_EQ(w.CountLogged("Exception in Host.routine on 'host': routine broke"), 1);
  // One tick at the start and four from the steps, so the other routine missed no frame through
  // the exception.
  EXPECT_EQ(ticks, 5);
  EXPECT_EQ(w.runtime->routines().count(), 1u);
}

TEST_F(RoutineFixture, ThrowingConditionIsLoggedOnceAndStopsTheRoutine) {
  bool after = false;
  host->StartRoutine([](bool* a) -> rt::Routine {
    // The exception comes from the condition, not from the routine's body. The routine must be
    // dropped then, or the condition would run and log again in later frames.
    co_await rt::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
    *a = true;
  }(&after));
  w.Step(5);
  EXPECT_EQ(w.CountLogged("bad condition"), 1);
  EXPECT_FALSE(after);
  EXPECT_EQ(w.runtime->routines().count(), 0u);
}

TEST_F(RoutineFixture, ConditionThatDisablesItsOwnerStopsCleanly) {
  struct Quitter : rt::Component {
    int ticks = 0;
    rt::Routine Body() {
      co_await rt::WaitUntil([this] {
        SetEnabled(false);  // stops this very routine while its condition runs
        return true;
      });
      ++ticks;
    }
  };
  auto* q = go->AddComponent<Quitter>();
  int other = 0;
  q->StartRoutine(q->Body());
  host->StartRoutine(Forever(&other));
  w.Step(3);
  // The condition returned true, but its routine was stopped while it ran, so the body must not
  // continue.
  EXPECT_EQ(q->ticks, 0);
  EXPECT_EQ(other, 4) << "the routines after it still run";
  EXPECT_EQ(w.runtime->routines().count(), 1u);
}

TEST_F(RoutineFixture, RoutineThatNeverWaitsFinishesAtOnce) {
  int n = 0;
  rt::RoutineHandle h = host->StartRoutine([](int* c) -> rt::Routine {
    ++*c;
    co_return;
  }(&n));
  EXPECT_EQ(n, 1);
  // The routine ended inside StartRoutine, so the handle is returned for one that is already
  // finished.
  EXPECT_FALSE(h.running());
}

TEST_F(RoutineFixture, FixedStepWaitsRunOncePerStep) {
  int steps = 0;
  host->StartRoutine([](int* s) -> rt::Routine {
    for (;;) {
      co_await rt::WaitForFixedUpdate();
      EXPECT_TRUE(rt::Time::inFixedTimeStep());
      ++*s;
    }
  }(&steps));
  w.Step(60);
  // Sixty frames make one second, in which 50 fixed steps of 0.02 s fit. Some frames therefore
  // have no fixed step, and the routine must not resume in those.
  EXPECT_EQ(steps, 50);
}

}  // namespace
}  // namespace ragshot
