#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/HarborPrefabs.h"
#include "game/physic/Layers.h"
#include "runtime/physics/LayerMask.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "support/RagdollFixture.h"

namespace ragshot {
namespace {

using content::LevelFile;
using test::LevelSettings;

const char* kFile = "assets/levels/harbor/01.json";

std::string Level(const std::string& objects) {
  return "{" + LevelSettings() + R"(, "objects": [)" + objects + "]}";
}

struct HarborFiles : ::testing::Test {
  test::ContentWorld world;
  rt::GameObject* holder = nullptr;
  void SetUp() override {
    content::RegisterHarborPrefabs();
    holder = rt::GameObject::Create("Levels");
  }
};

TEST_F(HarborFiles, ABadSizeIsRefusedWithOneLineNamingFileObjectAndField) {
  struct Case {
    const char* objects;
    const char* object;
    const char* field;
  };
  const std::vector<Case> cases = {
      {R"({"id": "w", "prefab": "Water", "overrides": {"size": [0, 1, 10]}})", "w", "size"},
      {R"({"id": "w", "prefab": "Water", "overrides": {"depth": 0}})", "w", "depth"},
      {R"({"id": "p", "prefab": "Pier", "overrides": {"piles": -1}})", "p", "piles"},
      {R"({"id": "c", "prefab": "Container", "overrides": {"length": 0}})", "c", "length"},
      {R"({"id": "c", "prefab": "Container", "overrides": {"color": "red"}})", "c", "color"},
      {R"({"id": "h", "prefab": "Warehouse", "overrides": {"size": [8, -2, 8]}})", "h", "size"},
      {R"({"id": "s", "prefab": "Ship", "overrides": {"size": [8, 3]}})", "s", "size"},
      {R"({"id": "k", "prefab": "Crane", "overrides": {"height": 0}})", "k", "height"},
  };
  for (const Case& c : cases)
    test::ExpectRefused(Level(c.objects), kFile, c.object, c.field, holder->transform());
}

// Level files place figures at these heights: the pivot of a deck or roof, a container's top
// (stacked ones too); the sea's surface holds nothing up, its floor lies `depth` below.
TEST_F(HarborFiles, FiguresStandWhereTheLevelFilesPutThem) {
  LevelFile::Parse(Level(R"({"id": "pier", "prefab": "Pier", "position": [0, 0.5, 0],
                 "overrides": {"size": [6, 0.6, 9]}},
               {"id": "shed", "prefab": "Warehouse", "position": [20, 2, 0],
                 "overrides": {"size": [12, 5, 8]}},
               {"id": "ship", "prefab": "Ship", "position": [40, 0, 0],
                 "overrides": {"size": [9, 3.4, 16]}},
               {"id": "box", "prefab": "Container", "position": [60, 0, 0]},
               {"id": "top", "prefab": "Container", "position": [60, 2.6, 0],
                 "overrides": {"length": 12}},
               {"id": "sea", "prefab": "Water", "position": [0, -1.4, 80],
                 "overrides": {"size": [30, 1, 30], "depth": 2.5}})"),
                   kFile)
      .Instantiate(holder->transform());
  struct Probe {
    const char* what;
    rt::Vector3 at;
    float ground;
  };
  // Off-centre points within each standing area.
  const std::vector<Probe> probes = {{"pier", {2.5f, 10, 4}, 0.5f},
                                     {"shed", {25, 10, -3.5f}, 2},
                                     {"ship", {-3.5f + 40, 10, -7.5f}, 0},
                                     {"stack", {62.5f, 10, 1}, 5.2f},
                                     {"sea floor", {10, 10, 90}, -3.9f}};
  const uint32_t solid = 1u << physic::Layers::Solid;
  for (const Probe& p : probes) {
    rt::RaycastHit hit;
    ASSERT_TRUE(rt::Physics::Raycast(p.at, {0, -1, 0}, hit, 20, solid)) << p.what;
    EXPECT_NEAR(hit.point.y, p.ground, 0.01f) << p.what;
  }
}

// A figure that falls into the sea at the speed of a missed shot settles on the floor within a
// few seconds instead of sliding on along it; out of the water it falls freely again. The shot's
// aim ray still reaches the floor through the water.
TEST_F(HarborFiles, TheSeaSlowsWhatFallsInAndTheAimRayPassesThroughIt) {
  LevelFile::Parse(Level(R"({"id": "sea", "prefab": "Water", "position": [0, -1.4, 0],
                 "overrides": {"size": [200, 1, 200], "depth": 2.5}})"),
                   kFile)
      .Instantiate(holder->transform());
  rt::RaycastHit hit;
  ASSERT_TRUE(rt::Physics::Raycast({0, 10, 0}, {0, -1, 0}, hit, 20,
                                   rt::LayerMask::kDefaultRaycastLayers,
                                   rt::QueryTriggerInteraction::Collide));
  EXPECT_NEAR(hit.point.y, -3.9f, 0.01f);

  test::Ragdoll figure = test::Ragdoll::Build({0, 0, -60});
  for (rt::Rigidbody* rb : figure.bodies) rb->SetVelocity({0, -2, 20});
  ASSERT_TRUE(world.w.StepUntil([&] { return figure.AllSleeping(); }, 60 * 4));
  const rt::Vector3 rest = figure.bodies[0]->position();
  EXPECT_LT(rest.y, -3.0f);
  // Sliding at 20 m/s on the floor alone would carry it on for well over 20 m.
  EXPECT_LT(rest.z, -60 + 15.0f);
  EXPECT_GT(figure.bodies[0]->linearDamping(), 0);

  for (rt::Rigidbody* rb : figure.bodies) {
    rb->SetPosition(rb->position() + rt::Vector3{0, 10, 0});
    rb->SetVelocity({0, 0, 0});
    rb->WakeUp();
  }
  world.w.StepSeconds(0.2);
  for (rt::Rigidbody* rb : figure.bodies)
    EXPECT_EQ(rb->linearDamping(), 0) << rb->gameObject()->name();
}

}  // namespace
}  // namespace ragshot
