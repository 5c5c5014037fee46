/*
 * Checks the facings that PathFacing::Record derives from the positions of a path's points. The
 * first test compares them with hand-worked directions, the second sends them through the file
 * text and back, and the third recomputes them for paths used in shipped levels and compares the
 * result with what the assets store. Directions are compared by dot product, so equivalent
 * quaternions with different signs count as equal.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/data/AssetReader.h"
#include "game/path/PathAssets.h"
#include "game/path/PathFacing.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Application.h"
#include "runtime/core/Json.h"

namespace ragshot {
namespace {

using path::PathFacing;
using path::PointInfo;
using path::TracerInfo;
using rt::Vector3;

Vector3 Forward(const PointInfo& p) { return p.rotation * Vector3::forward(); }

TEST(PathFacing, EveryPointFacesTheLegThatReachesItAndTheFirstTheLegThatLeavesIt) {
  // There and back, with a lift on the way and a repeated point at the far end.
  std::vector<PointInfo> points{PointInfo({0, 0, 0}), PointInfo({4, 0, 0}), PointInfo({4, 2, 0}),
                                PointInfo({4, 2, 3}), PointInfo({4, 2, 3}), PointInfo({0, 0, 0})};
  PathFacing::Record(points);
  // The vertical leg and the zero-length leg have no horizontal direction, so those points keep
  // the facing before them. The last leg is (-4, -2, -3); without its height it is (-4, 0, -3), of
  // length 5, which gives (-0.8, 0, -0.6).
  const Vector3 along[] = {{1, 0, 0}, {1, 0, 0}, {1, 0, 0},
                           {0, 0, 1}, {0, 0, 1}, {-0.8f, 0, -0.6f}};
  for (size_t i = 0; i < points.size(); ++i) {
    SCOPED_TRACE(i);
    // A dot product of 0.999 allows about 2.6 degrees of error.
    EXPECT_GT(Vector3::Dot(Forward(points[i]), along[i]), 0.999f);
    EXPECT_NEAR(Forward(points[i]).y, 0, 1e-5f) << "walkers stay upright";
  }
}

TEST(PathFacing, TheWrittenFileReadsBackWithTheSameFacings) {
  std::vector<PointInfo> points{PointInfo({-3.5f, 0, 7.8f}), PointInfo({3.5f, 0, 7.8f}),
                                PointInfo({-3.5f, 0, 7.8f})};
  PathFacing::Record(points);
  // 7 units out and 7 back make the length of 14.
  TracerInfo info(path::TransformType::Global, points, 14);
  const std::string text = PathFacing::FileText(info);
  auto json = rt::Json::TryParse(text);
  ASSERT_TRUE(json) << text;
  auto back = TracerInfo::Read(data::AssetReader(*json, "test.json"));
  ASSERT_EQ(back->points().size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_LT(Vector3::Distance(back->points()[i].position, points[i].position), 1e-4f);
    EXPECT_GT(Vector3::Dot(Forward(back->points()[i]), Forward(points[i])), 0.9999f);
  }
  EXPECT_FLOAT_EQ(back->totalDistance(), 14);
}

// Every path a shipped level gives a walking enemy has the facings its legs ask for.
TEST(PathFacingShipped, WalkersOnShippedPathsFaceWhereTheyWalk) {
  // A set, so a path shared by several characters is checked once.
  std::set<std::string> walked;
  for (auto& e :
       std::filesystem::recursive_directory_iterator(rt::Application::assetsPath() + "/levels")) {
    // The walk covers subfolders too, and files other than JSON are passed over.
    if (e.path().extension() != ".json") continue;
    std::ifstream in(e.path());
    std::stringstream text;
    text << in.rdbuf();
    auto level = rt::Json::TryParse(text.str());
    ASSERT_TRUE(level) << e.path();
    const rt::Json* objects = level->find("objects");
    if (!objects || !objects->isArray()) continue;
    for (const rt::Json& o : objects->asArray()) {
      const rt::Json* prefab = o.find("prefab");
      const rt::Json* overrides = o.find("overrides");
      const rt::Json* path = overrides ? overrides->find("path") : nullptr;
      // Objects count only if they are an Enemy or a Hostage and override their path with a
      // string; a path on another prefab is not held to these facings.
      if (prefab && path && path->isString() &&
          (prefab->asString() == "Enemy" || prefab->asString() == "Hostage"))
        walked.insert(path->asString());
    }
  }
  // Fails if the level layout changes so that no path is found, which would leave the loop below
  // with nothing to check.
  ASSERT_FALSE(walked.empty());
  path::PathAssets::Clear();
  for (const std::string& name : walked) {
    SCOPED_TRACE(name);
    // A copy, so Record rewrites the facings here and leaves the loaded asset as it was shipped.
    std::vector<PointInfo> expected = path::PathAssets::Get(name)->points();
    PathFacing::Record(expected);
    const auto& shipped = path::PathAssets::Get(name)->points();
    for (size_t i = 0; i < shipped.size(); ++i)
      EXPECT_GT(Vector3::Dot(Forward(shipped[i]), Forward(expected[i])), 0.999f)
          << "point " << i << ": record it with ragshot_path";
  }
  path::PathAssets::Clear();
}

}  // namespace
}  // namespace ragshot
