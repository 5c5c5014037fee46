/*
 * Checks the transform hierarchy: parenting, world and local poses, sibling order, searches by
 * type, name or path, and the version counter. ParentFixture supplies a turned and scaled parent,
 * and its tests mostly compare against values worked out by hand. The cache tests go another way:
 * world values are read so that they are cached, a change is made, and ExpectSameWorld compares
 * each transform with a FreshCopy built from the same local values. Reading before the change
 * matters, since a stale value can only show up if one was cached.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/scene/GameObject.h"
#include "runtime/scene/Scene.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Quaternion;
using rt::Transform;
using rt::Vector3;

void ExpectVec(const Vector3& a, const Vector3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}

std::vector<std::string> Names(const std::vector<Transform*>& ts) {
  std::vector<std::string> out;
  for (Transform* t : ts) out.push_back(t->gameObject()->name());
  return out;
}

// A parent at (10, 0, 0), turned 90 degrees about y, scaled 2.
struct ParentFixture : ::testing::Test {
  test::TestWorld w;
  Transform* parent = nullptr;
  Transform* child = nullptr;
  void SetUp() override {
    parent = rt::GameObject::Create("parent")->transform();
    parent->SetPosition({10, 0, 0});
    parent->SetRotation(Quaternion::Euler(0, 90, 0));
    parent->SetLocalScale({2, 2, 2});
    child = rt::GameObject::Create("child")->transform();
    child->SetPosition({1, 2, 3});
    child->SetRotation(Quaternion::Euler(0, 30, 0));
  }
};

TEST_F(ParentFixture, SetParentKeepingWorldPose) {
  // The offset from the parent is (-9, 2, 3); turned back 90 degrees it is (-3, 2, -9), and halved
  // (-1.5, 1, -4.5), which becomes the local position. The scale becomes 1/2 and the yaw 30 - 90 =
  // -60.
  child->SetParent(parent, true);
  ExpectVec(child->position(), {1, 2, 3});
  // Angle compares the turn itself; quaternion components can differ in sign for the same
  // rotation.
  EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
  ExpectVec(child->lossyScale(), {1, 1, 1});
  ExpectVec(child->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectVec(child->localEulerAngles(), {0, 300, 0}, 1e-2f);  // -60 read back in 0..360
  // Back to the root, still in place.
  child->SetParent(nullptr, true);
  ExpectVec(child->position(), {1, 2, 3});
  ExpectVec(child->localScale(), {1, 1, 1});
}

TEST_F(ParentFixture, SetParentKeepingLocalValues) {
  child->SetParent(parent, false);
  ExpectVec(child->localPosition(), {1, 2, 3});
  // (1,2,3) scaled by 2 = (2,4,6), yawed 90: (6,4,-2), moved: (16,4,-2).
  ExpectVec(child->position(), {16, 4, -2});
  ExpectVec(parent->TransformPoint({1, 2, 3}), {16, 4, -2});
  // The steps run backwards: (16, 4, -2) less 10 in x is (6, 4, -2), turned back (2, 4, 6), halved
  // (1, 2, 3).
  ExpectVec(parent->InverseTransformPoint({16, 4, -2}), {1, 2, 3});
  EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 120, 0)), 0, 0.01f);
  ExpectVec(child->eulerAngles(), {0, 120, 0}, 1e-2f);
}

TEST_F(ParentFixture, DirectionsAndAxes) {
  // A yaw of 90 takes (x, y, z) to (z, y, -x), so forward becomes right and right becomes back.
  ExpectVec(parent->forward(), Vector3::right());
  ExpectVec(parent->right(), Vector3::back());
  ExpectVec(parent->up(), Vector3::up());
  ExpectVec(parent->TransformDirection(Vector3::forward()), Vector3::right());  // no scale
  // TransformVector scales and turns but does not move: (0, 0, 1) becomes (0, 0, 2), then (2, 0,
  // 0).
  ExpectVec(parent->TransformVector(Vector3::forward()), {2, 0, 0});
  ExpectVec(parent->InverseTransformDirection(Vector3::right()), Vector3::forward());
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 0, 1});
  // Local (0, 0, 1) doubled and turned is (2, 0, 0), added to the parent's 10 in x.
  ExpectVec(child->position(), {12, 0, 0});
  // The world-to-local matrix undoes the local-to-world one.
  ExpectVec(child->worldToLocalMatrix().MultiplyPoint3x4(child->position()), {0, 0, 0});
  ExpectVec(child->localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {12, 0, 0});
}

TEST_F(ParentFixture, RefusesToParentUnderItsOwnChild) {
  child->SetParent(parent, false);
  // Linking here would close a loop, and walks up the parents such as Chain would not end. The
  // call must log and leave parent a root.
  parent->SetParent(child, true);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(w.Logged("cannot become a child of its own child"));
  parent->SetParent(parent, true);
  EXPECT_EQ(parent->parent(), nullptr);
}

// World values are cached per transform; after any change every read must match a hierarchy
// built fresh from the same local values (which has nothing cached).
struct WorldCacheCase {
  const char* name;
  // True when the change must shift the leaf's world position, false when it must leave it in
  // place.
  bool leafMoves;
  std::function<void(Transform* root, Transform* mid, Transform* leaf, Transform* other)> change;
};

// Puts each ancestor in front of the last, so the result runs from the root down to t; a null t
// gives an empty list.
std::vector<Transform*> Chain(Transform* t) {
  std::vector<Transform*> chain;
  for (; t; t = t->parent()) chain.insert(chain.begin(), t);
  return chain;
}

// A copy of t's ancestors and t, made from their local values; returns the copy of t.
Transform* FreshCopy(Transform* t) {
  // Null at first, so the first copy stays a root; after that each copy hangs under the one
  // before, which needs the root-first order from Chain.
  Transform* copy = nullptr;
  for (Transform* src : Chain(t)) {
    Transform* c = rt::GameObject::Create("copy")->transform();
    c->SetParent(copy, false);
    c->SetLocalPosition(src->localPosition());
    c->SetLocalRotation(src->localRotation());
    c->SetLocalScale(src->localScale());
    copy = c;
  }
  return copy;
}

void ReadAll(Transform* t) {
  (void)t->position();
  (void)t->rotation();
  (void)t->lossyScale();
  (void)t->localToWorldMatrix();
}

void ExpectSameWorld(Transform* t, const std::string& what) {
  SCOPED_TRACE(what);
  // Built from parent links and local values alone, so the copy does not depend on world values
  // cached in t.
  Transform* fresh = FreshCopy(t);
  ExpectVec(t->position(), fresh->position());
  EXPECT_NEAR(Quaternion::Angle(t->rotation(), fresh->rotation()), 0, 0.01f);
  ExpectVec(t->lossyScale(), fresh->lossyScale());
  ExpectVec(t->forward(), fresh->forward());
  rt::Matrix4 a = t->localToWorldMatrix(), b = fresh->localToWorldMatrix();
  for (int i = 0; i < 16; ++i)
    EXPECT_NEAR(a.data()[i], b.data()[i], 1e-4f) << "matrix element " << i;
}

TEST(SceneHierarchy, CachedWorldPoseFollowsEveryChange) {
  const WorldCacheCase cases[] = {
      {"root moved", true,
       [](Transform* r, Transform*, Transform*, Transform*) {
         r->SetLocalPosition({-3, 1, 7});
       }},
      {"root turned", true,
       [](Transform* r, Transform*, Transform*, Transform*) {
         r->Rotate({10, 20, 30});
       }},
      {"root scaled", true,
       [](Transform* r, Transform*, Transform*, Transform*) {
         // Uneven scale above the middle, which is turned 30 degrees, skews its axes, so the
         // matrix holds more than position, rotation and scale can say.
         r->SetLocalScale({1, 3, 0.5f});
       }},
      {"middle moved in the world", true,
       [](Transform*, Transform* m, Transform*, Transform*) {
         // Has to be turned into a local position under the root: (-6, 5, 6) from the root, turned
         // back (-6, 5, -6), halved (-3, 2.5, -3).
         m->SetPosition({4, 5, 6});
       }},
      {"middle turned in the world", true,
       [](Transform*, Transform* m, Transform*, Transform*) {
         m->SetRotation(Quaternion::Euler(0, 0, 80));
       }},
      {"leaf placed in the world", true,
       [](Transform*, Transform*, Transform* l, Transform*) {
         l->SetPositionAndRotation({1, 1, 1}, Quaternion::Euler(0, 45, 0));
       }},
      {"middle reparented keeping its world pose", false,
       [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, true); }},
      {"middle reparented keeping its local values", true,
       [](Transform*, Transform* m, Transform*, Transform* o) { m->SetParent(o, false); }},
      {"middle made a root", true,
       [](Transform*, Transform* m, Transform*, Transform*) { m->SetParent(nullptr, false); }},
      {"root hung under another", true,
       [](Transform* r, Transform*, Transform*, Transform* o) { r->SetParent(o, false); }},
      {"other turned after the leaf moved under it", true,
       [](Transform*, Transform*, Transform* l, Transform* o) {
         l->SetParent(o, true);
         // Caches the leaf's pose under its new parent; without this read a missed update after
         // the turn below might go unnoticed.
         ReadAll(l);
         o->Rotate({0, 90, 0}, rt::Space::World);
       }},
  };
  // Read first either everything or only the leaf (whose ancestors then hold nothing cached).
  for (const WorldCacheCase& c : cases)
    for (bool leafOnly : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (leafOnly ? ", only the leaf read before" : ""));
      test::TestWorld w;
      Transform* root = rt::GameObject::Create("root")->transform();
      root->SetPosition({10, 0, 0});
      root->SetRotation(Quaternion::Euler(0, 90, 0));
      root->SetLocalScale({2, 2, 2});
      Transform* mid = rt::GameObject::Create("mid", root)->transform();
      mid->SetLocalPosition({0, 1, 0});
      mid->SetLocalRotation(Quaternion::Euler(30, 0, 0));
      mid->SetLocalScale({1, 0.5f, 1});
      Transform* leaf = rt::GameObject::Create("leaf", mid)->transform();
      leaf->SetLocalPosition({1, 0, 2});
      leaf->SetLocalRotation(Quaternion::Euler(0, 0, 45));
      Transform* other = rt::GameObject::Create("other")->transform();
      other->SetPosition({-5, 2, 0});
      other->SetRotation(Quaternion::Euler(0, -45, 0));
      other->SetLocalScale({3, 3, 3});
      // This read also caches the leaf's position, so in both passes the leaf has something that
      // can go stale.
      Vector3 leafBefore = leaf->position();
      (void)leaf->rotation();
      (void)leaf->lossyScale();
      // In the leaf-only pass, an update that stopped at the first transform without cached values
      // would not reach the leaf.
      if (!leafOnly)
        for (Transform* t : {root, mid, leaf, other}) ReadAll(t);
      c.change(root, mid, leaf, other);
      for (Transform* t : {root, mid, leaf, other}) ExpectSameWorld(t, t->gameObject()->name());
      // Guards against a change that never reaches the leaf, which would test nothing.
      if (c.leafMoves) {
        EXPECT_GT((leaf->position() - leafBefore).magnitude(), 0.1f);
      } else {
        // The world pose can be kept because root and other are scaled evenly: the middle's world
        // scale (2, 1, 2) becomes local (2/3, 1/3, 2/3) under other's 3.
        ExpectVec(leaf->position(), leafBefore);
      }
    }
}

TEST_F(ParentFixture, WorldSetterUnderATurnedParentReadsBackAndMovesTheChildren) {
  child->SetParent(parent, false);
  Transform* grandchild = rt::GameObject::Create("grandchild", child)->transform();
  grandchild->SetLocalPosition({0, 0, 1});
  ReadAll(grandchild);
  // Stored as local (-2.5, 2, -3.5): the offset (-7, 4, 5) is turned back to (-5, 4, -7) and
  // halved.
  child->SetPosition({3, 4, 5});
  // A roll about z leaves the child's forward at +z, so the grandchild's place depends on the move
  // and the scale.
  child->SetRotation(Quaternion::Euler(0, 0, 90));
  ExpectVec(child->position(), {3, 4, 5});
  EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 0, 90)), 0, 0.01f);
  // Its local forward, scaled 2 by the parent, from the new place.
  ExpectVec(grandchild->position(), {3, 4, 7});
  ExpectSameWorld(grandchild, "grandchild");
}

TEST_F(ParentFixture, ChildMovedOutBeforeItsParentIsDestroyedKeepsItsPlace) {
  child->SetParent(parent, false);
  Transform* grandchild = rt::GameObject::Create("grandchild", child)->transform();
  grandchild->SetLocalPosition({0, 0, 1});
  // The child stands at (16, 4, -2) with a yaw of 120, and the grandchild two units ahead of it,
  // at about (17.73, 4, -3).
  Vector3 before = grandchild->position();
  grandchild->SetParent(nullptr, true);
  // The child is still under parent and goes with it, so its pointer must not be used after the
  // step.
  rt::Destroy(parent->gameObject());
  w.Step();
  ExpectVec(grandchild->position(), before);
  grandchild->SetLocalPosition({1, 1, 1});
  ExpectVec(grandchild->position(), {1, 1, 1});
  // The scale of 2 inherited from the destroyed parent is now the grandchild's own.
  ExpectVec(grandchild->lossyScale(), {2, 2, 2});
}

TEST(SceneHierarchy, SiblingOrderAndFindObjectsOfTypeFollowTheHierarchy) {
  struct Mark : rt::Component {};
  test::TestWorld w;
  auto* root = rt::GameObject::Create("root");
  auto* a = rt::GameObject::Create("a", root->transform());
  auto* b = rt::GameObject::Create("b", root->transform());
  auto* c = rt::GameObject::Create("c", root->transform());
  // Created after b and c, yet listed right after a: the search goes depth first, not by creation.
  auto* a1 = rt::GameObject::Create("a1", a->transform());
  auto* other = rt::GameObject::Create("other");
  for (auto* g : {root, a, b, c, a1, other}) g->AddComponent<Mark>();
  EXPECT_EQ(Names(root->transform()->children()), (std::vector<std::string>{"a", "b", "c"}));

  auto order = [] {
    std::vector<std::string> out;
    for (Mark* m : rt::FindObjectsOfType<Mark>()) out.push_back(m->name());
    return out;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"root", "a", "a1", "b", "c", "other"}));

  // From a, b, c this gives c, a, b; sending a to the end then gives c, b, a.
  c->transform()->SetAsFirstSibling();
  a->transform()->SetAsLastSibling();
  EXPECT_EQ(Names(root->transform()->children()), (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
  b->transform()->SetSiblingIndex(0);
  EXPECT_EQ(Names(root->transform()->children()), (std::vector<std::string>{"b", "c", "a"}));
  other->transform()->SetAsFirstSibling();  // roots have an order too
  EXPECT_EQ(other->transform()->GetSiblingIndex(), 0);
  EXPECT_EQ(order(), (std::vector<std::string>{"other", "root", "b", "c", "a", "a1"}));

  // Reparenting appends at the end.
  b->transform()->SetParent(a->transform(), false);
  EXPECT_EQ(Names(a->transform()->children()), (std::vector<std::string>{"a1", "b"}));

  // Inactive objects only when asked.
  a->SetActive(false);
  // b now sits under a, so switching a off hides a, a1 and b, three of the six.
  EXPECT_EQ(order(), (std::vector<std::string>{"other", "root", "c"}));
  EXPECT_EQ(rt::FindObjectsOfType<Mark>(true).size(), 6u);
  EXPECT_EQ(rt::FindObjectOfType<Mark>()->name(), "other");
}

TEST(SceneHierarchy, GetComponentSearchesAndFind) {
  struct Body : rt::Component {};
  struct Head : rt::Component {};
  test::TestWorld w;
  auto* man = rt::GameObject::Create("man");
  auto* spine = rt::GameObject::Create("spine", man->transform());
  auto* head = rt::GameObject::Create("head", spine->transform());
  auto* body = man->AddComponent<Body>();
  auto* h = head->AddComponent<Head>();
  EXPECT_EQ(man->GetComponentInChildren<Head>(), h);
  EXPECT_EQ(h->GetComponentInParent<Body>(), body);
  EXPECT_EQ(head->GetComponentInParent<Head>(), h) << "starts with the object itself";
  EXPECT_EQ(spine->GetComponent<Head>(), nullptr);
  // Each part of the path names one child of the object reached so far.
  EXPECT_EQ(man->transform()->Find("spine/head"), head->transform());
  EXPECT_EQ(man->transform()->Find("head"), nullptr) << "a name is a direct child";
  EXPECT_EQ(man->transform()->Find("spine/nose"), nullptr);
  EXPECT_EQ(rt::GameObject::Find("head"), head);
  EXPECT_EQ(head->transform()->root(), man->transform());

  head->SetActive(false);
  EXPECT_EQ(man->GetComponentInChildren<Head>(), nullptr);
  EXPECT_EQ(man->GetComponentInChildren<Head>(true), h);
  EXPECT_EQ(rt::GameObject::Find("head"), nullptr) << "Find sees active objects only";
  // Transforms are components too, and the search includes man itself: man, spine and head.
  EXPECT_EQ(man->GetComponentsInChildren<rt::Transform>(true).size(), 3u);
  // man has one child, so index 0 is the last valid one; beyond it GetChild throws.
  EXPECT_THROW(man->transform()->GetChild(1), rt::ArgumentOutOfRangeException);
}

TEST(SceneHierarchy, TransformVersionBumpsOnChange) {
  test::TestWorld w;
  auto* t = rt::GameObject::Create("a")->transform();
  // Only growth is checked, not by how much, so one change may raise the version by more than one.
  uint64_t v = t->version();
  t->SetLocalPosition({1, 0, 0});
  EXPECT_GT(t->version(), v);
  v = t->version();
  t->Rotate({0, 90, 0});
  EXPECT_GT(t->version(), v);
  t->Translate({0, 0, 1});  // in its own axes: forward is now +x
  ExpectVec(t->position(), {2, 0, 0});
  // From (2, 0, 0) the target lies 5 units along -z.
  t->LookAt(Vector3{2, 0, -5});
  ExpectVec(t->forward(), Vector3::back());
}

}  // namespace
}  // namespace ragshot
