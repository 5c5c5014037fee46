/*
 * Pins down the order of work in one frame and what happens when code inside it throws. Recording
 * systems, an input source and a component append to one shared list of strings, which is compared
 * with the expected sequence or counted. The world is stepped by hand, and its first frame has no
 * fixed step, which shapes the expected counts.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "runtime/app/Runtime.h"
#include "runtime/input/InputSource.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using Calls = std::vector<std::string>;

struct RecordingSystem : rt::Subsystem {
  Calls* calls;
  std::string name;
  bool throwInUpdate = false;
  RecordingSystem(Calls* c, std::string n) : calls(c), name(std::move(n)) {}
  void FixedStep(float) override { calls->push_back(name + ".FixedStep"); }
  void Update(float) override {
    calls->push_back(name + ".Update");
    if (throwInUpdate) throw std::runtime_error("system broke");
  }
  void PreLateUpdate(float) override { calls->push_back(name + ".PreLateUpdate"); }
  void PostLateUpdate(float) override { calls->push_back(name + ".PostLateUpdate"); }
  void Render() override { calls->push_back(name + ".Render"); }
};

struct RecordingInput : rt::InputSource {
  Calls* calls;
  explicit RecordingInput(Calls* c) : calls(c) {}
  void Poll() override { calls->push_back("input"); }
};

struct Actor : rt::Component {
  Calls* calls = nullptr;
  bool dieThisFrame = false;
  void Start() override { calls->push_back("Start"); }
  void FixedUpdate() override { calls->push_back("FixedUpdate"); }
  void Update() override {
    calls->push_back("Update");
    // Starts a fresh routine per frame. It sleeps until the end of the same frame, so its entry
    // lands after Render and before a deferred destroy.
    StartRoutine(Body());
  }
  void LateUpdate() override {
    calls->push_back("LateUpdate");
    // Destroy is deferred: the end-of-frame routine still runs and uses calls, and OnDestroy
    // follows it.
    if (dieThisFrame) rt::Destroy(this);
  }
  void OnDestroy() override { calls->push_back("OnDestroy"); }
  rt::Routine Body() {
    co_await rt::WaitForEndOfFrame();
    calls->push_back("end-of-frame routine");
  }
};

TEST(CoreFrame, RunsInTheEngineOrder) {
  // Declared before the world so that it is destroyed after it, as the systems and the actor hold
  // its address.
  Calls calls;
  test::TestWorld w;
  w.runtime->SetInputSource(std::make_unique<RecordingInput>(&calls));
  // Added out of order: systems run by ascending order value.
  w.runtime->AddSystem(std::make_unique<RecordingSystem>(&calls, "render"), 1000);
  w.runtime->AddSystem(std::make_unique<RecordingSystem>(&calls, "physics"), 100);
  auto* a = rt::GameObject::Create("a")->AddComponent<Actor>();
  a->calls = &calls;
  w.Step();  // frame 1: no fixed step yet
  // Drops frame 1, with its Start entry and no fixed step, so the list below holds exactly frame
  // 2.
  calls.clear();
  a->dieThisFrame = true;
  w.Step();
  // In the phases both share, the component's callback comes before the systems, and physics (100)
  // comes before render (1000).
  EXPECT_EQ(calls, (Calls{"input", "FixedUpdate", "physics.FixedStep", "render.FixedStep", "Update",
                          "physics.Update", "render.Update", "physics.PreLateUpdate",
                          "render.PreLateUpdate", "LateUpdate", "physics.PostLateUpdate",
                          "render.PostLateUpdate", "physics.Render", "render.Render",
                          "end-of-frame routine", "OnDestroy"}));
  EXPECT_NE(w.runtime->GetSystem<RecordingSystem>(), nullptr);
}

TEST(CoreFrame, ExceptionInASystemIsLoggedAndTheFrameGoesOn) {
  Calls calls;
  test::TestWorld w;
  auto* bad = w.runtime->AddSystem(std::make_unique<RecordingSystem>(&calls, "bad"), 1);
  w.runtime->AddSystem(std::make_unique<RecordingSystem>(&calls, "good"), 2);
  bad->throwInUpdate = true;
  w.Step(2);
  // One log line per frame from bad, while good, which runs after it, still reaches Render in both
  // frames.
  EXPECT_EQ(w.CountLogged("Exception in system update: system broke"), 2);
  EXPECT_EQ(std::count(calls.begin(), calls.end(), "good.Render"), 2);
}

TEST(CoreFrame, ExceptionEscapingOneCallbackLeavesTheRestOfTheFrame) {
  struct Faulty : rt::Component {
    int late = 0;
    void Start() override { throw std::invalid_argument("bad start"); }
    void FixedUpdate() override { throw std::out_of_range("bad step"); }
    void LateUpdate() override {
      ++late;
      throw 42;  // not even an exception type
    }
  };
  test::TestWorld w;
  auto* f = rt::GameObject::Create("f")->AddComponent<Faulty>();
  w.Step(3);
  // Start is not retried after its throw, hence one line. Three frames give two fixed steps, as
  // the first has none.
  EXPECT_EQ(w.CountLogged("Exception in Faulty.Start on 'f': bad start"), 1);
  EXPECT_EQ(w.CountLogged("Exception in Faulty.FixedUpdate on 'f': bad step"), 2);
  EXPECT_EQ(w.CountLogged("Exception in Faulty.LateUpdate on 'f': unknown exception"), 3);
  EXPECT_EQ(f->late, 3);
}

TEST(CoreFrame, OnlyOneRuntimeAtATime) {
  test::TestWorld w;
  EXPECT_THROW(rt::Runtime second, rt::InvalidOperationException);
  // The failed constructor must leave the current runtime pointing at the first one.
  EXPECT_EQ(&rt::Runtime::Current(), w.runtime.get());
}

}  // namespace
}  // namespace ragshot
