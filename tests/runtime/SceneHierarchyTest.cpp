/*
 * Pins down how transforms behave in a hierarchy: conversion between local and world space,
 * parenting rules, sibling order, searches and change counting. The fixture tests share one moved,
 * turned and scaled parent plus a free child, and the expected numbers follow from that setup. The
 * other tests build small named trees and read order back as lists of names. A TestWorld comes
 * before the first object, since GameObject::Create is given no world to use.
 */
#include <gtest/gtest.h>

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
  child->SetParent(parent, true);
  ExpectVec(child->position(), {1, 2, 3});
  // The angle between the rotations is compared instead of their components, because q and -q are
  // the same rotation.
  EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 30, 0)), 0, 0.01f);
  ExpectVec(child->lossyScale(), {1, 1, 1});
  // World scale 1 under a parent scaled 2 needs a local scale of 1 / 2 = 0.5.
  ExpectVec(child->localScale(), {0.5f, 0.5f, 0.5f});
  ExpectVec(child->localEulerAngles(), {0, 300, 0}, 1e-2f);  // -60 read back in 0..360
  // Back to the root, still in place.
  child->SetParent(nullptr, true);
  ExpectVec(child->position(), {1, 2, 3});
  ExpectVec(child->localScale(), {1, 1, 1});
}

TEST_F(ParentFixture, SetParentKeepingLocalValues) {
  // With false the local numbers stay and the world pose moves: (1, 2, 3) is now read in the
  // parent's space.
  child->SetParent(parent, false);
  ExpectVec(child->localPosition(), {1, 2, 3});
  // (1,2,3) scaled by 2 = (2,4,6), yawed 90: (6,4,-2), moved: (16,4,-2).
  ExpectVec(child->position(), {16, 4, -2});
  ExpectVec(parent->TransformPoint({1, 2, 3}), {16, 4, -2});
  ExpectVec(parent->InverseTransformPoint({16, 4, -2}), {1, 2, 3});
  // Yaws about the same axis add up: the parent's 90 plus the child's 30 gives 120.
  EXPECT_NEAR(Quaternion::Angle(child->rotation(), Quaternion::Euler(0, 120, 0)), 0, 0.01f);
  ExpectVec(child->eulerAngles(), {0, 120, 0}, 1e-2f);
}

TEST_F(ParentFixture, DirectionsAndAxes) {
  // A yaw of 90 takes (x, y, z) to (z, y, -x), so forward (0, 0, 1) becomes (1, 0, 0) and right
  // (1, 0, 0) becomes (0, 0, -1).
  ExpectVec(parent->forward(), Vector3::right());
  ExpectVec(parent->right(), Vector3::back());
  ExpectVec(parent->up(), Vector3::up());
  ExpectVec(parent->TransformDirection(Vector3::forward()), Vector3::right());  // no scale
  // Unlike a direction, a vector takes the scale too: length 1 becomes 2. Neither picks up the
  // parent's position.
  ExpectVec(parent->TransformVector(Vector3::forward()), {2, 0, 0});
  ExpectVec(parent->InverseTransformDirection(Vector3::right()), Vector3::forward());
  child->SetParent(parent, false);
  child->SetLocalPosition({0, 0, 1});
  ExpectVec(child->position(), {12, 0, 0});
  // The world-to-local matrix undoes the local-to-world one.
  ExpectVec(child->worldToLocalMatrix().MultiplyPoint3x4(child->position()), {0, 0, 0});
  ExpectVec(child->localToWorldMatrix().MultiplyPoint3x4({0, 0, 0}), {12, 0, 0});
}

TEST_F(ParentFixture, RefusesToParentUnderItsOwnChild) {
  child->SetParent(parent, false);
  // This would close a loop, and a walk up the parents would never end. The call is refused with a
  // log entry and parent stays a root.
  parent->SetParent(child, true);
  EXPECT_EQ(parent->parent(), nullptr);
  EXPECT_TRUE(w.Logged("cannot become a child of its own child"));
  parent->SetParent(parent, true);
  EXPECT_EQ(parent->parent(), nullptr);
}

TEST(SceneHierarchy, SiblingOrderAndFindObjectsOfTypeFollowTheHierarchy) {
  struct Mark : rt::Component {};
  test::TestWorld w;
  auto* root = rt::GameObject::Create("root");
  auto* a = rt::GameObject::Create("a", root->transform());
  auto* b = rt::GameObject::Create("b", root->transform());
  auto* c = rt::GameObject::Create("c", root->transform());
  auto* a1 = rt::GameObject::Create("a1", a->transform());
  auto* other = rt::GameObject::Create("other");
  // a1 gets its Mark after b and c, so a search in order of creation would list it fifth; the
  // expected depth-first order has it right after a.
  for (auto* g : {root, a, b, c, a1, other}) g->AddComponent<Mark>();
  EXPECT_EQ(Names(root->transform()->children()), (std::vector<std::string>{"a", "b", "c"}));

  auto order = [] {
    std::vector<std::string> out;
    for (Mark* m : rt::FindObjectsOfType<Mark>()) out.push_back(m->name());
    return out;
  };
  EXPECT_EQ(order(), (std::vector<std::string>{"root", "a", "a1", "b", "c", "other"}));

  // From a, b, c: moving c to the front gives c, a, b, then moving a to the back gives c, b, a.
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
  // Find follows a path one name per level, from direct child to direct child. A missing step
  // gives null, not the last match.
  EXPECT_EQ(man->transform()->Find("spine/head"), head->transform());
  EXPECT_EQ(man->transform()->Find("head"), nullptr) << "a name is a direct child";
  EXPECT_EQ(man->transform()->Find("spine/nose"), nullptr);
  EXPECT_EQ(rt::GameObject::Find("head"), head);
  EXPECT_EQ(head->transform()->root(), man->transform());

  head->SetActive(false);
  EXPECT_EQ(man->GetComponentInChildren<Head>(), nullptr);
  EXPECT_EQ(man->GetComponentInChildren<Head>(true), h);
  EXPECT_EQ(rt::GameObject::Find("head"), nullptr) << "Find sees active objects only";
  // Counts man, spine and the inactive head: the search includes the object it starts from.
  EXPECT_EQ(man->GetComponentsInChildren<rt::Transform>(true).size(), 3u);
  EXPECT_THROW(man->transform()->GetChild(1), rt::ArgumentOutOfRangeException);
}

TEST(SceneHierarchy, TransformVersionBumpsOnChange) {
  test::TestWorld w;
  auto* t = rt::GameObject::Create("a")->transform();
  uint64_t v = t->version();
  t->SetLocalPosition({1, 0, 0});
  // Only growth is checked, not the size of the step, so a setter may bump the counter more than
  // once.
  EXPECT_GT(t->version(), v);
  v = t->version();
  t->Rotate({0, 90, 0});
  EXPECT_GT(t->version(), v);
  t->Translate({0, 0, 1});  // in its own axes: forward is now +x
  ExpectVec(t->position(), {2, 0, 0});
  t->LookAt(Vector3{2, 0, -5});
  ExpectVec(t->forward(), Vector3::back());
}

}  // namespace
}  // namespace ragshot
