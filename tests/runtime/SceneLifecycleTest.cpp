/*
 * Checks when component hooks run: on creation, activation, enabling, each frame, during a build
 * and after an exception. Probes and small local components record calls or count updates, and
 * Step moves the frames on so that the tests can compare exact sequences. Awake and OnEnable run
 * inside AddComponent when the object is active, while Start waits for the first frame in which
 * the component is enabled. The last two tests cover the bookkeeping behind this: the order in
 * which components are walked and the counter of those woken.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "SceneProbe.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using Calls = std::vector<std::string>;
using test::Probe;

TEST(SceneLifecycle, RunsHooksInOrder) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* p = go->AddComponent<Probe>(&calls);
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"})) << "Awake and OnEnable run on creation";
  p->recordFrames = true;
  // Time builds up to 2/60 s, about 0.033, by frame 2; that passes 0.02 once and leaves about
  // 0.013 for the next frame.
  w.Step(2);
  // Frame 1 has no fixed step yet (1/60 s < 0.02 s); frame 2 has one, before Update.
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                          "p.FixedUpdate", "p.Update", "p.LateUpdate"}));
  calls.clear();
  // Stops the per-frame entries, so the list after the step shows teardown alone.
  p->recordFrames = false;
  rt::Destroy(go);
  EXPECT_TRUE(calls.empty());
  w.Step();
  EXPECT_EQ(calls, (Calls{"p.OnDisable", "p.OnDestroy"}));
}

TEST(SceneLifecycle, DeactivateAndReactivateWithoutASecondAwake) {
  Calls calls;
  test::TestWorld w;
  auto* parent = rt::GameObject::Create("parent");
  auto* child = rt::GameObject::Create("child", parent->transform());
  auto* pp = parent->AddComponent<Probe>(&calls, "parent");
  auto* cp = child->AddComponent<Probe>(&calls, "child");
  w.Step();
  calls.clear();

  parent->SetActive(false);
  EXPECT_EQ(calls, (Calls{"parent.OnDisable", "child.OnDisable"}));
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_FALSE(cp->isActiveAndEnabled());
  // One update each so far, so the same number serves for both probes.
  int before = cp->updates;
  w.Step(3);
  EXPECT_EQ(cp->updates, before);
  EXPECT_EQ(pp->updates, before);

  calls.clear();
  parent->SetActive(true);
  w.Step();
  EXPECT_EQ(calls, (Calls{"parent.OnEnable", "child.OnEnable"})) << "no second Awake or Start";
  EXPECT_EQ(cp->updates, before + 1);

  // A child switched off by itself stays off when its parent comes back.
  calls.clear();
  // Switched off first, so the child gets its one OnDisable here and the parent's two changes pass
  // it by.
  child->SetActive(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(calls, (Calls{"child.OnDisable", "parent.OnDisable", "parent.OnEnable"}));
  EXPECT_FALSE(child->activeInHierarchy());
}

TEST(SceneLifecycle, ComponentAddedWhileInactiveWakesOnActivation) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  // Must come before AddComponent, which would otherwise run Awake and OnEnable at once.
  go->SetActive(false);
  auto* p = go->AddComponent<Probe>(&calls);
  w.Step(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(p->awoken());
  go->SetActive(true);
  // Activation runs both hooks before SetActive returns; Start still waits for a frame.
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable"}));
  w.Step();
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start"}));
  EXPECT_EQ(p->updates, 1);

  // Created under an inactive parent: the same.
  calls.clear();
  auto* off = rt::GameObject::Create("off");
  off->SetActive(false);
  auto* kid = rt::GameObject::Create("kid", off->transform());
  kid->AddComponent<Probe>(&calls, "kid");
  EXPECT_TRUE(calls.empty());
  off->SetActive(true);
  EXPECT_EQ(calls, (Calls{"kid.Awake", "kid.OnEnable"}));
}

TEST(SceneLifecycle, DisabledComponentSkipsStartAndUpdatesUntilEnabled) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* p = go->AddComponent<Probe>(&calls);
  // AddComponent has already run Awake and OnEnable, so this adds OnDisable, and with no frame
  // stepped yet Start is still owed.
  p->SetEnabled(false);
  w.Step(2);
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.OnDisable"}));
  EXPECT_EQ(p->updates, 0);
  EXPECT_FALSE(p->started());
  p->SetEnabled(true);
  w.Step();
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.OnDisable", "p.OnEnable", "p.Start"}));
  EXPECT_EQ(p->updates, 1);
}

// Re-enabling or re-activating inside a build (a template's builder, a scene builder) must
// still end in OnEnable once the build closes.
TEST(SceneLifecycle, ReenabledDuringABuildGetsOnEnableWhenTheBuildCloses) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* p = go->AddComponent<Probe>(&calls);
  auto* go2 = rt::GameObject::Create("b");
  go2->AddComponent<Probe>(&calls, "q");
  // Two ways of being off are covered: p by its own switch, q through its object.
  p->SetEnabled(false);
  go2->SetActive(false);
  calls.clear();
  // From here to EndBuild hooks are held back, so the switches below change state without calling
  // anything.
  w.runtime->BeginBuild();
  p->SetEnabled(true);
  go2->SetActive(true);
  EXPECT_TRUE(calls.empty());
  w.runtime->EndBuild();
  EXPECT_EQ(calls, (Calls{"p.OnEnable", "q.OnEnable"}));
  w.Step();
  EXPECT_EQ(p->updates, 1);
}

TEST(SceneLifecycle, AwakeThatDeactivatesItsObjectSkipsOnEnable) {
  struct SelfOff : rt::Component {
    Calls* calls = nullptr;
    void Awake() override { gameObject()->SetActive(false); }
    void OnEnable() override { calls->push_back("OnEnable"); }
  };
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* c = go->AddComponent<SelfOff>();
  // Set after AddComponent has run Awake, so an OnEnable called in there would have met a null
  // list.
  c->calls = &calls;
  EXPECT_FALSE(go->activeSelf());
  EXPECT_TRUE(calls.empty());
}

struct Thrower : rt::Component {
  void Update() override { throw std::runtime_error("boom"); }
};

TEST(SceneLifecycle, ExceptionInUpdateIsLoggedOncePerFrameAndOthersGoOn) {
  test::TestWorld w;
  auto* a = rt::GameObject::Create("a")->AddComponent<Probe>();
  // Placed between a and b in wake order, so b's count shows that the walk goes on past the
  // exception.
  rt::GameObject::Create("bad")->AddComponent<Thrower>();
  auto* b = rt::GameObject::Create("b")->AddComponent<Probe>();
  w.Step(3);
  EXPECT_EQ(a->updates, 3);
  EXPECT_EQ(b->updates, 3);
  EXPECT_EQ(b->lateUpdates, 3);
  EXPECT_EQ(w.CountLogged("Exception in Thrower.Update on 'bad': boom"), 3);
}

TEST(SceneLifecycle, ExceptionInAwakeIsLoggedAndTheObjectLivesOn) {
  struct BadAwake : rt::Component {
    int updates = 0;
    void Awake() override { throw std::logic_error("no data"); }
    void Update() override { ++updates; }
  };
  test::TestWorld w;
  auto* c = rt::GameObject::Create("x")->AddComponent<BadAwake>();
  w.Step(2);
  // One message over two frames: a failed Awake is not tried again, and the component still gets
  // its updates.
  EXPECT_EQ(w.CountLogged("Exception in BadAwake.Awake on 'x': no data"), 1);
  EXPECT_EQ(c->updates, 2);
}

TEST(SceneLifecycle, LayerIsRangeCheckedAndNotifies) {
  struct LayerWatch : rt::Component {
    int changes = 0;
    void OnLayerChanged() override { ++changes; }
  };
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* lw = go->AddComponent<LayerWatch>();
  go->SetLayer(31);
  EXPECT_EQ(go->layer(), 31);
  EXPECT_EQ(lw->changes, 1);
  // The first values past either end of the range; the old layer stays and no change is reported.
  for (int bad : {-1, 32}) {
    go->SetLayer(bad);
    EXPECT_EQ(go->layer(), 31);
  }
  EXPECT_EQ(lw->changes, 1);
  EXPECT_TRUE(w.Logged("layer 32 is outside 0..31"));
  EXPECT_EQ(go->tag(), "Untagged");
  go->SetTag("CameraActivator");
  EXPECT_TRUE(go->CompareTag("CameraActivator"));
}

// Spawns a labelled probe from its first Update; has no LateUpdate of its own.
struct Spawner : rt::Component {
  explicit Spawner(Calls* out) : out_(out) {}
  void Update() override {
    // Writes without a null check, so a Spawner made with nullptr must not be stepped.
    out_->push_back("spawner.Update");
    if (!spawned_) {
      spawned_ = true;
      // Wakes the probe in the middle of the Update walk: Awake and OnEnable run now, Start in the
      // next frame.
      auto* p = rt::GameObject::Create("late")->AddComponent<Probe>(out_, "late");
      p->recordFrames = true;
    }
  }
  Calls* out_;
  bool spawned_ = false;
};

// Each hook walks only the components that may have it: one without it drops out, and the
// order of the rest holds while others are woken in an Update and destroyed in between.
TEST(SceneLifecycle, HooksKeepWakeOrderAsComponentsComeAndGo) {
  Calls calls;
  test::TestWorld w;
  auto* a = rt::GameObject::Create("a")->AddComponent<Probe>(&calls, "a");
  rt::GameObject::Create("s")->AddComponent<Spawner>(&calls);
  auto* b = rt::GameObject::Create("b")->AddComponent<Probe>(&calls, "b");
  a->recordFrames = b->recordFrames = true;
  w.Step();
  calls.clear();
  w.Step();
  // The probe woken last frame runs after the older ones (from its Start on, after this
  // frame's fixed step); the spawner's missing LateUpdate and FixedUpdate leave nothing behind.
  EXPECT_EQ(calls,
            (Calls{"a.FixedUpdate", "b.FixedUpdate", "late.Start", "a.Update", "spawner.Update",
                   "b.Update", "late.Update", "a.LateUpdate", "b.LateUpdate", "late.LateUpdate"}));
  rt::DestroyImmediate(a->gameObject());
  calls.clear();
  w.Step();
  // The third frame has a fixed step too, at about 0.013 + 0.017 = 0.03 s, and late, started by
  // now, takes part in it.
  EXPECT_EQ(calls, (Calls{"b.FixedUpdate", "late.FixedUpdate", "spawner.Update", "b.Update",
                          "late.Update", "b.LateUpdate", "late.LateUpdate"}));
}

// A search of active objects for one type only goes stale when one of that type wakes.
TEST(SceneLifecycle, WokeSinceSeesOnlyLiveComponentsOfTheType) {
  test::TestWorld w;
  // This pointer shares its name with the namespace; rt:: still finds the namespace, because a
  // name before :: is not looked up among variables.
  auto* rt = w.runtime.get();
  // The count serves as a mark: WokeSince asks about components woken after it was read.
  const uint64_t start = rt->componentsWoken();
  // A null list is enough, as no frame is stepped in this test.
  rt::GameObject::Create("spawner")->AddComponent<Spawner>(nullptr);
  EXPECT_FALSE(rt->WokeSince<Probe>(start));
  EXPECT_TRUE(rt->WokeSince<Spawner>(start));
  EXPECT_TRUE(rt->WokeSince<rt::Component>(start)) << "a base class counts";
  const uint64_t mid = rt->componentsWoken();
  auto* inactive = rt::GameObject::Create("off");
  inactive->SetActive(false);
  inactive->AddComponent<Probe>();
  EXPECT_FALSE(rt->WokeSince<Probe>(mid)) << "not woken while its object is off";
  inactive->SetActive(true);
  EXPECT_TRUE(rt->WokeSince<Probe>(mid));
  // Its wake lies after mid, but a destroyed component no longer counts.
  rt::DestroyImmediate(inactive);
  EXPECT_FALSE(rt->WokeSince<Probe>(mid)) << "gone again";
}

}  // namespace
}  // namespace ragshot
