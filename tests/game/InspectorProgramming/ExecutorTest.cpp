/*
 * Steps an Executor through game frames and checks when it runs, what it runs and which contacts
 * let it run. ExecutorWorld builds the executor on a "Wiring" object and binds a callback that
 * appends the current game time to fired, so a test steps the world and then reads the count and
 * times from that list. Settings a test adds after Make are in place before the frame or Execute
 * call that uses them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/InspectorProgramming/ComponentAction.h"
#include "game/InspectorProgramming/ComponentDebugger.h"
#include "game/InspectorProgramming/Executor.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot::InspectorProgramming {
namespace {

struct CountingAction : ComponentAction {
  int calls = 0;
  void Invoke() override { ++calls; }
};

struct ExecutorWorld {
  test::TestWorld w;
  std::vector<float> fired;  // game time of every run of the bound callbacks

  // The scale is set through a static call, not on the world, so it is put back even when an
  // ASSERT leaves the test early.
  ~ExecutorWorld() { rt::Time::SetTimeScale(1); }

  // An executor on its own object, set up before its first enable.
  Executor* Make(ExecuteMoment moment, float timeValue = 2,
                 ExecuteType type = ExecuteType::Events) {
    // The first enable has to come after Subscribe yet before Make returns: the OnEnable case
    // expects one run without a single step.
    w.runtime->BeginBuild();
    auto* go = rt::GameObject::Create("Wiring");
    auto* e = go->AddComponent<Executor>();
    e->moment = moment;
    e->timeValue = timeValue;
    e->type = type;
    e->action.Subscribe([this] { fired.push_back(rt::Time::time()); });
    w.runtime->EndBuild();
    return e;
  }
};

TEST(Executor, EachMomentRunsWhenItSays) {
  ExecutorWorld x;
  Executor* called = x.Make(ExecuteMoment::OnCalled);
  x.w.Step(30);
  EXPECT_TRUE(x.fired.empty());
  called->Execute();
  EXPECT_EQ(x.fired.size(), 1u);

  x.fired.clear();
  x.Make(ExecuteMoment::OnStarted);
  x.w.Step(30);
  EXPECT_EQ(x.fired.size(), 1u);  // its first frame only

  x.fired.clear();
  Executor* enabled = x.Make(ExecuteMoment::OnEnable);
  EXPECT_EQ(x.fired.size(), 1u);
  // Switching the object and switching the component each count as an enable, so 1 from the build
  // + 1 + 1 = 3.
  enabled->gameObject()->SetActive(false);
  enabled->gameObject()->SetActive(true);
  enabled->SetEnabled(false);
  enabled->SetEnabled(true);
  EXPECT_EQ(x.fired.size(), 3u);  // every enable
}

TEST(Executor, AfterTimeRunsOnceTimeValueSecondsOfGameTimeAfterItsFirstFrame) {
  for (float scale : {1.0f, 0.25f}) {
    SCOPED_TRACE(scale);
    ExecutorWorld x;
    rt::Time::SetTimeScale(scale);
    x.Make(ExecuteMoment::AfterTime, 2);
    x.w.Step();
    const float start = rt::Time::time();
    const double realStart = rt::Time::realtimeSinceStartup();
    // At scale 0.25, 2 s of game time take 8 s of real time, or 480 frames at 60 a second, so the
    // limit of 600 leaves room.
    x.w.StepUntil([&] { return !x.fired.empty(); }, 60 * 10);
    ASSERT_EQ(x.fired.size(), 1u);
    // A wait can only end on a frame, hence the tolerance of one frame plus rounding.
    EXPECT_NEAR(x.fired[0] - start, 2, 1.0 / 60 + 1e-3);
    // Slow motion stretches the wait.
    EXPECT_NEAR(rt::Time::realtimeSinceStartup() - realStart, 2 / scale, 1.0 / 60 + 1e-3);
    x.w.Step(60 * 3);
    EXPECT_EQ(x.fired.size(), 1u);
  }
}

TEST(Executor, OnUpdateRunsEveryFrameAfterTheFirstDelayUnlessItRemovesItself) {
  {
    ExecutorWorld x;
    x.Make(ExecuteMoment::OnUpdate, 0.5f);
    // 0.5 s is 30 frames, so 29 steps stay short of it. After 40 more, about 39 of the 69 frames
    // lie past the delay, and 35 leaves some slack.
    x.w.Step(29);
    EXPECT_TRUE(x.fired.empty());
    x.w.Step(40);
    EXPECT_GE(x.fired.size(), 35u);
  }
  ExecutorWorld y;
  Executor* once = y.Make(ExecuteMoment::OnUpdate, 0.5f);
  // The raw pointer must not be used once the component has removed itself; the Ref turns false
  // instead.
  rt::Ref<Executor> ref(once);
  once->destroyOnFinished = true;
  y.w.Step(60 * 2);
  EXPECT_EQ(y.fired.size(), 1u);  // the waits started later died with it
  EXPECT_FALSE(ref);
  EXPECT_NE(rt::GameObject::Find("Wiring"), nullptr);  // the object stays
}

TEST(Executor, TypeChoosesComponentsCallbacksOrBothAndSkipsRemovedComponents) {
  struct Case {
    ExecuteType type;
    int components, callbacks;
  };
  for (const Case& c : {Case{ExecuteType::Components, 1, 0}, Case{ExecuteType::Events, 0, 1},
                        Case{ExecuteType::Both, 1, 1}}) {
    SCOPED_TRACE(static_cast<int>(c.type));
    ExecutorWorld x;
    Executor* e = x.Make(ExecuteMoment::OnCalled, 2, c.type);
    auto* first = e->gameObject()->AddComponent<CountingAction>();
    auto* gone = rt::GameObject::Create("Gone")->AddComponent<CountingAction>();
    // The list is filled before "Gone" is destroyed, so it holds a live entry, one that goes stale
    // and one that is null from the start. Only the first can add to a count.
    e->components = {first, gone, nullptr};
    rt::DestroyImmediate(gone->gameObject());
    e->Execute();
    EXPECT_EQ(first->calls, c.components);
    EXPECT_EQ(static_cast<int>(x.fired.size()), c.callbacks);
  }
}

TEST(Executor, ADebuggerActionNamesItsObject) {
  ExecutorWorld x;
  Executor* e = x.Make(ExecuteMoment::OnCalled, 2, ExecuteType::Components);
  e->components = {e->gameObject()->AddComponent<ComponentDebugger>()};
  e->Execute();
  EXPECT_TRUE(x.w.Logged("The function of game object Wiring is executed."));
}

// A box dropped on the executor's solid block, tagged as given.
TEST(Executor, ContactsPassUntaggedOrTheNamedTagOnlyInTheChosenPhase) {
  struct Case {
    ExecuteMoment moment;
    ColliderMoment phase;
    const char* tag;
    bool fires;
  };
  // With "Crate" as the wanted tag, an untagged box, an empty tag and "Crate" pass, while "Enemy"
  // does not. The solid Exit row stays silent because the box comes to rest on the block and never
  // leaves it.
  const Case cases[] = {
      {ExecuteMoment::Collision, ColliderMoment::Enter, "Untagged", true},
      {ExecuteMoment::Collision, ColliderMoment::Enter, "", true},
      {ExecuteMoment::Collision, ColliderMoment::Enter, "Crate", true},
      {ExecuteMoment::Collision, ColliderMoment::Enter, "Enemy", false},
      {ExecuteMoment::Collision, ColliderMoment::Exit, "Crate", false},
      {ExecuteMoment::Trigger, ColliderMoment::Enter, "Crate", true},
      {ExecuteMoment::Trigger, ColliderMoment::Enter, "Enemy", false},
      {ExecuteMoment::Trigger, ColliderMoment::Exit, "Crate", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.moment == ExecuteMoment::Trigger ? " trigger" : "") +
                 " phase " + std::to_string(static_cast<int>(c.phase)));
    ExecutorWorld x;
    Executor* e = x.Make(c.moment);
    // Set after the build but before the first step, so no contact can be judged by the old
    // values.
    e->colliderTag = "Crate";
    e->colliderMoment = c.phase;
    auto* block = e->gameObject()->AddComponent<rt::BoxCollider>();
    block->SetSize({4, 1, 4});
    block->SetIsTrigger(c.moment == ExecuteMoment::Trigger);
    auto* box = rt::GameObject::Create("Box");
    box->SetTag(c.tag);
    box->transform()->SetPosition({0, 2, 0});
    box->AddComponent<rt::BoxCollider>();
    box->AddComponent<rt::Rigidbody>();
    x.w.Step(60 * 2);  // a trigger lets it fall through and out again
    EXPECT_EQ(!x.fired.empty(), c.fires);
  }
}

}  // namespace
}  // namespace ragshot::InspectorProgramming
