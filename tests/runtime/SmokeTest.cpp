/*
 * Walks one component through creation, three frames and destruction to show that the runtime
 * basics work.
 */
#include <gtest/gtest.h>

#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

struct Counter : rt::Component {
  int awake = 0, start = 0, update = 0;
  void Awake() override { ++awake; }
  void Start() override { ++start; }
  void Update() override { ++update; }
};

TEST(RuntimeSmoke, ComponentLifecycleRunsInFrameOrder) {
  test::TestWorld w;
  auto* go = rt::GameObject::Create("a");
  auto* c = go->AddComponent<Counter>();
  EXPECT_EQ(c->awake, 1);
  w.Step(3);
  EXPECT_EQ(c->start, 1);
  EXPECT_EQ(c->update, 3);
  rt::Ref<Counter> ref(c);
  rt::Destroy(go);
  // Destroy is carried out by the frame, so ref is checked after one more Step.
  w.Step();
  EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace ragshot
