/*
 * Checks the desert prefabs through level files built from text in the code. Each level string
 * goes through LevelFile::Parse and Instantiate under one holder object, on top of the temporary
 * assets folder and the prefab registrations that ContentWorld sets up. One test expects bad
 * overrides to be refused with a precise message; the other builds resized shapes and casts rays
 * down to measure where their ground lies.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/DesertPrefabs.h"
#include "game/physic/Layers.h"
#include "runtime/physics/Physics.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {
namespace {

using content::LevelFile;
using test::LevelSettings;

// Only a label here: the level text is passed in directly, and refusals must start with this name.
const char* kFile = "assets/levels/desert/01.json";

std::string Level(const std::string& objects) {
  return "{" + LevelSettings() + R"(, "objects": [)" + objects + "]}";
}

struct DesertFiles : ::testing::Test {
  test::ContentWorld world;
  rt::GameObject* holder = nullptr;
  void SetUp() override {
    // ContentWorld's constructor has registered the basic and enemy prefabs by now; the desert
    // ones must be added before a level names them.
    content::RegisterDesertPrefabs();
    holder = rt::GameObject::Create("Levels");
  }
};

TEST_F(DesertFiles, ABadSizeIsRefusedWithOneLineNamingFileObjectAndField) {
  struct Case {
    const char* objects;
    const char* object;
    const char* field;
  };
  // Each entry spoils one override. Zero and negative values are not the only ones refused: a lean
  // of 80 and a tower size of 0.5 are positive and still out of range.
  const std::vector<Case> cases = {
      {R"({"id": "h", "prefab": "AdobeHouse", "overrides": {"size": [6, 0, 6]}})", "h", "size"},
      {R"({"id": "d", "prefab": "Dune", "overrides": {"size": [10, -3, 8]}})", "d", "size"},
      {R"({"id": "p", "prefab": "Palm", "overrides": {"lean": 80}})", "p", "lean"},
      {R"({"id": "t", "prefab": "Watchtower", "overrides": {"size": 0.5}})", "t", "size"},
      {R"({"id": "t", "prefab": "Watchtower", "overrides": {"height": 0}})", "t", "height"},
      {R"({"id": "s", "prefab": "Sandbags", "overrides": {"rows": 0}})", "s", "rows"},
      {R"({"id": "f", "prefab": "FuelDrum", "overrides": {"mass": -1}})", "f", "mass"},
  };
  for (const Case& c : cases)
    test::ExpectRefused(Level(c.objects), kFile, c.object, c.field, holder->transform());
}

// Level files place figures at the height of these pivots; the ground must be right there,
// on the layer figures stand on, however the shape was resized.
TEST_F(DesertFiles, FiguresStandAtThePivotOfEveryWalkableShape) {
  LevelFile::Parse(Level(R"({"id": "house", "prefab": "AdobeHouse", "position": [0, 2, 0],
                 "overrides": {"size": [7, 5, 6]}},
               {"id": "dune", "prefab": "Dune", "position": [20, 1.5, 0],
                 "overrides": {"size": [12, 3.5, 9]}},
               {"id": "tower", "prefab": "Watchtower", "position": [40, 3, 0],
                 "overrides": {"height": 6, "size": 3}},
               {"id": "floor", "prefab": "SandFloor", "position": [0, -3, 60],
                 "overrides": {"size": [20, 1, 20]}})"),
                   kFile)
      .Instantiate(holder->transform());
  struct Probe {
    const char* what;
    rt::Vector3 at;
    float ground;
  };
  // Off-centre points within each shape's standing area, for the tower under its roof.
  const std::vector<Probe> probes = {{"house", {3, 10, -2.5f}, 2},
                                     {"dune", {21.8f, 10, 1.2f}, 1.5f},
                                     {"tower", {41.2f, 5, -1.2f}, 3},
                                     {"floor", {8, 10, 68}, -3}};
  // The mask keeps the rays to this one layer, so a collider on another layer cannot satisfy a
  // probe.
  const uint32_t solid = 1u << physic::Layers::Solid;
  for (const Probe& p : probes) {
    rt::RaycastHit hit;
    ASSERT_TRUE(rt::Physics::Raycast(p.at, {0, -1, 0}, hit, 20, solid)) << p.what;
    EXPECT_NEAR(hit.point.y, p.ground, 0.01f) << p.what;
  }
  // Down a dune's slope the ground follows the sand: never far under the surface drawn.
  for (float f : {0.5f, 0.75f, 0.9f}) {
    // The dune is 12 wide around x = 20, so f is the fraction of its half-width of 6. At f = 0.5
    // the ray falls at x = 23, where the surface is 1.56 - 3.5 * (1 - 0.866), about 1.09; the hit
    // must lie between 0.29 and 1.10.
    rt::RaycastHit hit;
    ASSERT_TRUE(rt::Physics::Raycast({20 + 6 * f, 10, 0}, {0, -1, 0}, hit, 20, solid)) << f;
    const float surface = 1.5f + 0.06f - 3.5f * (1 - std::sqrt(1 - f * f));
    EXPECT_LT(hit.point.y, surface + 0.01f) << f;
    EXPECT_GT(hit.point.y, surface - 0.8f) << f;
  }
}

}  // namespace
}  // namespace ragshot
