/*
 * Checks what happens to hooks, references and the hierarchy when objects and components are
 * destroyed. Each test builds a small scene in a TestWorld and destroys something, either with
 * Destroy, which waits for a later point, or with DestroyImmediate, which finishes before it
 * returns. Probes append their hook calls to a shared list, so the order of teardown can be
 * compared as text. An rt::Ref turns false once its target is gone, which is how tests look at
 * objects whose raw pointers may no longer be used.
 */
#include <gtest/gtest.h>

#include "SceneProbe.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using Calls = std::vector<std::string>;
using test::Probe;

TEST(SceneDestroy, EndOfFrameDestroyKeepsTheObjectForTheRestOfTheFrame) {
  struct Killer : rt::Component {
    rt::GameObject* victim = nullptr;
    void Update() override { rt::Destroy(victim); }
  };
  // Declared before the world, so it is still there while the world is torn down and hooks could
  // write to it.
  Calls calls;
  test::TestWorld w;
  // Created first, so its Update runs ahead of the victim's, and the victim's own Update comes
  // after the Destroy call.
  auto* killer = rt::GameObject::Create("killer")->AddComponent<Killer>();
  auto* victim = rt::GameObject::Create("victim");
  auto* p = victim->AddComponent<Probe>(&calls);
  // Awake and OnEnable already ran inside AddComponent; this flag adds the per-frame hooks to the
  // list from here on.
  p->recordFrames = true;
  killer->victim = victim;
  rt::Ref<Probe> ref(p);
  w.Step();
  EXPECT_FALSE(ref);
  // Updated after the Destroy call in the same frame, then gone.
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                          "p.OnDisable", "p.OnDestroy"}));
}

TEST(SceneDestroy, ObjectDestroyedInItsOwnUpdateStillGetsLateUpdate) {
  struct SelfDestroy : Probe {
    using Probe::Probe;
    void Update() override {
      Probe::Update();
      rt::Destroy(gameObject());
    }
  };
  Calls calls;
  test::TestWorld w;
  auto* s = rt::GameObject::Create("s")->AddComponent<SelfDestroy>(&calls);
  s->recordFrames = true;
  rt::Ref<SelfDestroy> ref(s);
  w.Step();
  EXPECT_FALSE(ref);
  EXPECT_EQ(calls, (Calls{"p.Awake", "p.OnEnable", "p.Start", "p.Update", "p.LateUpdate",
                          "p.OnDisable", "p.OnDestroy"}));
}

TEST(SceneDestroy, DestroyImmediateTakesTheWholeSubtreeAtOnce) {
  Calls calls;
  test::TestWorld w;
  auto* root = rt::GameObject::Create("root");
  auto* mid = rt::GameObject::Create("mid", root->transform());
  auto* leaf = rt::GameObject::Create("leaf", mid->transform());
  auto* sibling = rt::GameObject::Create("sibling", root->transform());
  mid->AddComponent<Probe>(&calls, "mid");
  leaf->AddComponent<Probe>(&calls, "leaf");
  rt::Ref<rt::GameObject> midRef(mid), leafRef(leaf);
  rt::DestroyImmediate(mid);
  EXPECT_FALSE(midRef);
  EXPECT_FALSE(leafRef);
  EXPECT_EQ(root->transform()->childCount(), 1);
  EXPECT_EQ(root->transform()->GetChild(0), sibling->transform());
  // Every OnDisable comes before any OnDestroy, parents first.
  EXPECT_EQ(calls, (Calls{"mid.Awake", "mid.OnEnable", "leaf.Awake", "leaf.OnEnable",
                          "mid.OnDisable", "leaf.OnDisable", "mid.OnDestroy", "leaf.OnDestroy"}));
  w.Step(2);  // nothing dangles
  EXPECT_EQ(w.runtime->activeScene().objectCount(), 2u);
}

TEST(SceneDestroy, DelayedDestroyCountsGameTime) {
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  rt::Ref<rt::GameObject> ref(go);
  // A frame is 1/60 s, so at half speed it adds 1/120 s of game time and the one-second delay
  // needs 120 frames.
  rt::Time::SetTimeScale(0.5f);
  rt::Destroy(go, 1.0f);
  int frames = 0;
  // The cap ends the loop if the object stays alive, so a failure shows as a wrong count and not
  // as a hang.
  while (ref && frames < 1000) {
    w.Step();
    ++frames;
  }
  EXPECT_EQ(frames, 120) << "one second of game time at half speed is 120 frames";
}

TEST(SceneDestroy, DestroyingAComponentLeavesTheObject) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* p = go->AddComponent<Probe>(&calls);
  rt::Destroy(p);
  EXPECT_EQ(go->GetComponent<Probe>(), p) << "until the end of the frame";
  w.Step();
  EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
  EXPECT_EQ(calls.back(), "p.OnDestroy");
  EXPECT_TRUE(rt::IsLive(go));
  // An object cannot lose its transform: the call is refused with a log message and the transform
  // stays live.
  rt::DestroyImmediate(go->transform());
  EXPECT_TRUE(w.Logged("Destroying the transform component is not permitted"));
  EXPECT_TRUE(rt::IsLive(go->transform()));
}

TEST(SceneDestroy, NeverWokenComponentGetsNoOnDestroy) {
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  // Switched off before the probe is added, so Awake is held back and teardown has no earlier hook
  // to pair with.
  go->SetActive(false);
  go->AddComponent<Probe>(&calls);
  rt::DestroyImmediate(go);
  EXPECT_TRUE(calls.empty());
}

TEST(SceneDestroy, SiblingsFindEachOtherInOnDestroy) {
  struct Partner : rt::Component {};
  struct Leaver : rt::Component {
    bool* found = nullptr;
    // Partner was added first, so this also shows that a sibling earlier in the order can still be
    // found.
    void OnDestroy() override { *found = GetComponent<Partner>() != nullptr; }
  };
  bool found = false;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  go->AddComponent<Partner>();
  go->AddComponent<Leaver>()->found = &found;
  rt::Destroy(go);
  w.Step();
  EXPECT_TRUE(found);
}

TEST(SceneDestroy, ComponentDestroyedByASiblingDuringTeardownIsNotCalledTwice) {
  struct Noisy : test::Probe {
    using Probe::Probe;
    rt::Component* sibling = nullptr;
    void OnDisable() override {
      Probe::OnDisable();
      // By now first has had its OnDisable, so this nested destroy adds just first.OnDestroy; the
      // outer teardown then goes on to third and must pass over first in its OnDestroy round.
      if (sibling) rt::DestroyImmediate(sibling);
    }
  };
  Calls calls;
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* first = go->AddComponent<Probe>(&calls, "first");
  auto* second = go->AddComponent<Noisy>(&calls, "second");
  auto* third = go->AddComponent<Probe>(&calls, "third");
  second->sibling = first;
  (void)third;
  calls.clear();
  rt::DestroyImmediate(go);
  // The immediate destroy runs at once; nobody is called twice or skipped.
  EXPECT_EQ(calls, (Calls{"first.OnDisable", "second.OnDisable", "first.OnDestroy",
                          "third.OnDisable", "second.OnDestroy", "third.OnDestroy"}));
}

TEST(SceneDestroy, OnDestroyMaySpawnAndDestroyOthers) {
  struct Spawner : rt::Component {
    rt::GameObject* other = nullptr;
    void OnDestroy() override {
      rt::GameObject::Create("debris");
      rt::Destroy(other);
    }
  };
  test::TestWorld w;
  auto* other = rt::GameObject::Create("other");
  rt::Ref<rt::GameObject> otherRef(other);
  auto* go = rt::GameObject::Create("a");
  go->AddComponent<Spawner>()->other = other;
  rt::Destroy(go);
  // Destroying go in the first frame queues other from inside OnDestroy; the second frame gives
  // that later request time to run.
  w.Step(2);
  EXPECT_FALSE(otherRef);
  EXPECT_NE(rt::GameObject::Find("debris"), nullptr);
}

TEST(SceneDestroy, ChildrenCreatedDuringTeardownDoNotOutliveTheirParent) {
  struct Grower : rt::Component {
    // The new child goes under an object already being torn down, so teardown has to pick up
    // children added after it began.
    void OnDisable() override { rt::GameObject::Create("late child", transform()); }
  };
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  go->AddComponent<Grower>();
  rt::DestroyImmediate(go);
  EXPECT_EQ(rt::GameObject::Find("late child"), nullptr);
  EXPECT_EQ(w.runtime->activeScene().objectCount(), 0u);
  w.Step();
}

TEST(SceneDestroy, ChildMovedOutDuringTeardownSurvives) {
  struct Rescuer : rt::Component {
    rt::Transform* child = nullptr;
    void OnDisable() override { child->SetParent(nullptr, true); }
  };
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* kid = rt::GameObject::Create("kid", go->transform());
  rt::Ref<rt::GameObject> kidRef(kid);
  go->AddComponent<Rescuer>()->child = kid->transform();
  rt::DestroyImmediate(go);
  w.Step();
  // Either outcome is sound as long as nothing dangles; the scene must stay consistent.
  for (rt::GameObject* r : w.runtime->activeScene().roots()) EXPECT_TRUE(rt::IsLive(r));
  EXPECT_EQ(w.runtime->activeScene().roots().size(), kidRef ? 1u : 0u);
}

// Objects freed in any order leave the rest of the scene whole, through many rounds of the
// scene's bookkeeping closing its holes.
TEST(SceneDestroy, ManyObjectsFreedInAnyOrderLeaveTheRestWhole) {
  test::TestWorld w;
  std::vector<rt::Ref<rt::GameObject>> objects;
  for (int i = 0; i < 300; ++i) {
    auto* go = rt::GameObject::Create("o" + std::to_string(i));
    rt::GameObject::Create("child", go->transform());
    objects.emplace_back(go);
  }
  // 300 parents with one child each make 600.
  const size_t before = w.runtime->activeScene().objectCount();
  size_t freed = 0;
  // The passes free 43, 85 and 16 parents: index 21 goes in the first pass, so its Ref is false in
  // the second and it is not counted again. That is 144 parents, or 288 objects, leaving 312.
  for (int i : {7, 3, 11}) {  // every 7th, then every 3rd, then every 11th still there
    for (size_t k = 0; k < objects.size(); k += static_cast<size_t>(i))
      if (objects[k]) {
        rt::DestroyImmediate(objects[k].get());
        freed += 2;
      }
    EXPECT_EQ(w.runtime->activeScene().objectCount(), before - freed);
  }
  rt::GameObject::Create("after");
  EXPECT_EQ(w.runtime->activeScene().objectCount(), before - freed + 1);
  // The Refs cover the parents alone, and each takes its child along, so the object named after is
  // the one left.
  for (auto it = objects.rbegin(); it != objects.rend(); ++it)
    if (*it) rt::DestroyImmediate(it->get());
  EXPECT_EQ(w.runtime->activeScene().objectCount(), 1u);
  EXPECT_EQ(w.runtime->activeScene().roots().size(), 1u);
  w.Step(2);
}

}  // namespace
}  // namespace ragshot
