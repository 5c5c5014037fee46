/*
 * Covers making objects from a registered builder and by copying a live object. Both ways share
 * one rule: Awake runs only after the new object is complete, so it sees builder-set fields, the
 * final pose and parent, and references already pointing into the copy. Components store what they
 * saw in Awake, and the tests read those fields afterwards. Copying goes through Clonable; a plain
 * Component is left out with a log entry.
 */
#include <gtest/gtest.h>

#include "SceneProbe.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Quaternion;
using rt::Vector3;

// Remembers what it saw in Awake: the builder's fields and the pose.
struct Gun : rt::Component {
  int ammo = 0;
  // Starts at -1 so that an Awake that never ran can be told from one that saw the default ammo of
  // 0.
  int ammoAtAwake = -1;
  Vector3 positionAtAwake;
  bool hadParentAtAwake = false;
  void Awake() override {
    ammoAtAwake = ammo;
    positionAtAwake = transform()->position();
    hadParentAtAwake = transform()->parent() != nullptr;
  }
};

struct PrefabFixture : ::testing::Test {
  test::TestWorld w;
  void SetUp() override {
    rt::Prefabs::Register("Gun", [](rt::Transform* parent) {
      auto* go = rt::GameObject::Create("Gun", parent);
      auto* gun = go->AddComponent<Gun>();
      gun->ammo = 6;  // set after AddComponent: Awake must see it
      rt::GameObject::Create("Barrel", go->transform());
      return go;
    });
  }
  // The template table is static and outlives the fixture, so it is emptied to keep Gun out of
  // later tests.
  void TearDown() override { rt::Prefabs::Clear(); }
};

TEST_F(PrefabFixture, AwakeWaitsForTheBuilderAndThePose) {
  auto* holder = rt::GameObject::Create("holder");
  holder->transform()->SetPosition({0, 5, 0});
  rt::GameObject* go = rt::Instantiate(rt::Prefab("Gun"), holder->transform());
  ASSERT_NE(go, nullptr);
  auto* gun = go->GetComponent<Gun>();
  EXPECT_EQ(gun->ammoAtAwake, 6);
  EXPECT_TRUE(gun->hadParentAtAwake);
  EXPECT_EQ(go->transform()->parent(), holder->transform());
  EXPECT_NE(go->transform()->Find("Barrel"), nullptr);

  // The pose overload places the object before waking it, with no parent; positionAtAwake would
  // read (0, 0, 0) if the pose came afterwards.
  rt::GameObject* placed =
      rt::Instantiate(rt::Prefab("Gun"), Vector3{1, 2, 3}, Quaternion::Euler(0, 90, 0));
  auto* g2 = placed->GetComponent<Gun>();
  EXPECT_EQ(g2->positionAtAwake, (Vector3{1, 2, 3}));
  EXPECT_EQ(placed->transform()->parent(), nullptr);
  EXPECT_FALSE(w.runtime->building());
}

TEST_F(PrefabFixture, UnknownTemplateLogsAndReturnsNull) {
  EXPECT_EQ(rt::Instantiate(rt::Prefab("Nope")), nullptr);
  EXPECT_TRUE(w.Logged("Instantiate: no template named 'Nope'"));
  EXPECT_TRUE(rt::Prefabs::Has("Gun"));
  EXPECT_FALSE(rt::Prefab());
}

// ---- Instantiate of a live object ---------------------------------------------------------

struct Target : rt::Clonable<Target> {
  int hp = 3;
};

struct Aimer : rt::Clonable<Aimer> {
  rt::Ref<Target> inside;   // on a child of the copied hierarchy
  rt::Ref<Target> outside;  // elsewhere in the scene
  bool insideWasRemappedAtAwake = false;
  rt::GameObject* root = nullptr;
  void Awake() override {
    // Compares roots: a reference still pointing at the original's child would lead to another
    // root and leave this false.
    insideWasRemappedAtAwake = inside && inside->transform()->root() == transform()->root();
  }
  // Swaps a reference for its counterpart if the target was copied too, and leaves it alone
  // otherwise, so outside keeps pointing at far.
  void RemapReferences(const rt::CloneMap& map) override {
    rt::RemapRef(inside, map);
    rt::RemapRef(outside, map);
  }
};

struct NotCopyable : rt::Component {};

TEST(SceneInstantiate, DeepCopiesHierarchyAndRemapsReferences) {
  test::TestWorld w;
  auto* far = rt::GameObject::Create("far")->AddComponent<Target>();
  auto* src = rt::GameObject::Create("Enemy");
  src->SetTag("Enemy");
  src->SetLayer(6);
  src->transform()->SetLocalPosition({1, 0, 0});
  auto* hand = rt::GameObject::Create("Hand", src->transform());
  hand->transform()->SetLocalPosition({0, 1, 0});
  auto* hidden = rt::GameObject::Create("Hidden", src->transform());
  hidden->SetActive(false);
  auto* t = hand->AddComponent<Target>();
  // Differs from the default of 3, so a copy that was merely default-built would show.
  t->hp = 9;
  auto* aimer = src->AddComponent<Aimer>();
  aimer->inside = t;
  aimer->outside = far;
  src->AddComponent<NotCopyable>();

  rt::GameObject* copy = rt::Instantiate(src);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, src);
  EXPECT_EQ(copy->name(), "Enemy");
  EXPECT_EQ(copy->tag(), "Enemy");
  EXPECT_EQ(copy->layer(), 6);
  EXPECT_EQ(copy->transform()->localPosition(), (Vector3{1, 0, 0}));
  ASSERT_EQ(copy->transform()->childCount(), 2);
  rt::Transform* copyHand = copy->transform()->GetChild(0);
  EXPECT_EQ(copyHand->localPosition(), (Vector3{0, 1, 0}));
  EXPECT_FALSE(copy->transform()->GetChild(1)->gameObject()->activeSelf());
  auto* copyTarget = copyHand->GetComponent<Target>();
  ASSERT_NE(copyTarget, nullptr);
  EXPECT_NE(copyTarget, t);
  EXPECT_EQ(copyTarget->hp, 9);

  auto* copyAimer = copy->GetComponent<Aimer>();
  ASSERT_NE(copyAimer, nullptr);
  EXPECT_TRUE(copyAimer->inside == copyTarget) << "points into the copy";
  EXPECT_TRUE(copyAimer->outside == far) << "outside references stay";
  EXPECT_TRUE(copyAimer->insideWasRemappedAtAwake);
  EXPECT_EQ(copy->GetComponent<NotCopyable>(), nullptr);
  EXPECT_TRUE(w.Logged("NotCopyable on 'Enemy' cannot be copied"));
  EXPECT_TRUE(aimer->inside == t) << "the original is untouched";
}

TEST(SceneInstantiate, CopyUnderItsOwnHierarchyCopiesTheOriginalOnce) {
  test::TestWorld w;
  auto* src = rt::GameObject::Create("src");
  rt::GameObject::Create("kid", src->transform());
  // The new copy lands among the children being copied. It must not copy itself: it gets only kid,
  // while src ends up with kid and the copy.
  rt::GameObject* copy = rt::Instantiate(src, src->transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform()->parent(), src->transform());
  EXPECT_EQ(copy->transform()->childCount(), 1);
  EXPECT_EQ(src->transform()->childCount(), 2);
  // Under a grandchild, too.
  rt::Transform* kid = src->transform()->GetChild(0);
  rt::GameObject* deep = rt::Instantiate(src, kid);
  ASSERT_NE(deep, nullptr);
  EXPECT_EQ(deep->transform()->childCount(), 2);  // kid and the first copy
  // src and kid are 2, the first copy with its kid is 2, and the second copy repeats those four,
  // itself left out: 8 in all.
  EXPECT_EQ(w.runtime->activeScene().objectCount(), 2u + 2u + 4u);
}

TEST(SceneInstantiate, AbsentOriginalIsRefused) {
  test::TestWorld w;
  // The cast picks the overload that takes a live object.
  EXPECT_EQ(rt::Instantiate(static_cast<rt::GameObject*>(nullptr)), nullptr);
  EXPECT_TRUE(w.Logged("Instantiate: the object to copy is absent"));
}

TEST(SceneInstantiate, CopyWithPoseWakesOnce) {
  std::vector<std::string> calls;
  test::TestWorld w;
  auto* src = rt::GameObject::Create("src");
  // The copied probe carries the list pointer along, so its hooks land in calls too; the source's
  // own entries are cleared first.
  src->AddComponent<rt::Clonable<test::Probe, test::Probe>>(&calls);
  calls.clear();
  rt::GameObject* copy = rt::Instantiate(src, Vector3{0, 0, 9}, Quaternion::identity(), nullptr);
  EXPECT_EQ(copy->transform()->position(), (Vector3{0, 0, 9}));
  EXPECT_EQ(calls, (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
}

}  // namespace
}  // namespace ragshot
