/*
 * Checks how path assets are written, loaded, cached and refused. The fixture redirects the assets
 * folder to a scratch directory, where tests save or hand-write JSON files and load them by name
 * through PathAssets::Get. The cache is cleared whenever the folder or a file's contents change,
 * since a stale entry would hide the new data. The last test leaves the fixture aside and loads
 * the shipped assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "game/path/PathAssets.h"
#include "game/path/PathFixture.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"

namespace ragshot {
namespace {

using path::PathAssets;
using path::TracerInfo;
using path::TransformType;
using rt::Quaternion;
using rt::Vector3;

// Points the assets folder at a scratch copy for the test's life.
struct PathAssetFiles : ::testing::Test, test::PathWorld {
  // Read when the fixture is constructed, before SetUp replaces it, so TearDown can restore the
  // real folder.
  std::string saved = rt::Application::assetsPath();
  std::string root = w.dataDir + "/assets";
  void SetUp() override {
    std::filesystem::create_directories(root + "/paths");
    rt::Application::SetAssetsPath(root);
    PathAssets::Clear();
  }
  void TearDown() override {
    rt::Application::SetAssetsPath(saved);
    // Drops assets read from the scratch folder, so later tests do not get them under the same
    // names.
    PathAssets::Clear();
  }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root + "/paths/" + name + ".json") << text;
  }
  // Returns the message of a refused load, or an empty string if the file loads, which makes the
  // searches for expected text fail. Other exception types are not caught and fail the test by
  // themselves.
  std::string Refusal(const std::string& name) {
    try {
      PathAssets::Get(name);
    } catch (const rt::DataFileException& e) {
      return e.what();
    }
    return "";
  }
};

TEST_F(PathAssetFiles, AnAssetSurvivesTheRoundTripThroughItsFile) {
  // The two points are about 4.83 apart, so a loaded length of 9.5 can only have come from the
  // file.
  TracerInfo out(TransformType::Local,
                 {path::PointInfo({0.1f, 0, 0}, Quaternion::Euler(0, 30, 0)),
                  path::PointInfo({0.1f, 2.7f, -4})},
                 9.5f);
  ASSERT_TRUE(out.SaveToFile(PathAssets::PathOf("Lift")));
  auto in = PathAssets::Get("Lift");
  EXPECT_EQ(in->transformType(), TransformType::Local);
  EXPECT_EQ(in->totalDistance(), 9.5f);  // stored, not recomputed
  ASSERT_EQ(in->points().size(), 2u);
  // Compared exactly: values such as 0.1f and 2.7f must be written with enough digits to read back
  // as the same floats.
  EXPECT_EQ(in->points()[1].position, Vector3(0.1f, 2.7f, -4));
  EXPECT_LT(test::Angle(in->points()[0].rotation, Quaternion::Euler(0, 30, 0)), 1e-3f);
  EXPECT_EQ(PathAssets::Get("Lift"), in);  // read once
}

TEST_F(PathAssetFiles, HandWrittenFilesMayLeaveOutTheLengthAndRotationsOrUseEuler) {
  // The type is given by number here, 1 for Global, and by name in other files. A rotation of
  // three numbers is read as Euler degrees. The missing length is worked out from the points: 3 +
  // 4 = 7.
  Write("Hand", R"({"_transformType": 1, "_points": [
      {"position": [0, 0, 0]}, {"position": [0, 0, 3], "rotation": [0, 90, 0]},
      {"position": [4, 0, 3]}]})");
  auto info = PathAssets::Get("Hand");
  EXPECT_EQ(info->transformType(), TransformType::Global);
  EXPECT_FLOAT_EQ(info->totalDistance(), 7);
  EXPECT_EQ(info->points()[0].rotation, Quaternion::identity());
  EXPECT_LT(test::Angle(info->points()[1].rotation, Quaternion::Euler(0, 90, 0)), 1e-3f);
}

TEST_F(PathAssetFiles, ABadFileIsRefusedWithOneLineNamingFileAndField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // Each text breaks one thing, and the second string is the part of the message that must point
  // to it, including the index of the bad point. Four zeros are refused as a rotation because they
  // describe no orientation.
  const Case cases[] = {
      {R"({"_points": []})", "field '_transformType': is missing"},
      {R"({"_transformType": "Sideways", "_points": []})", "field '_transformType'"},
      {R"({"_transformType": "Global"})", "field '_points': is missing"},
      {R"({"_transformType": "Global", "_points": [{"position": [0, 0]}]})",
       "object '_points[0]': field 'position'"},
      {R"({"_transformType": "Global", "_points": [{"position": [0, 0, 0], "rotation": [0, 0, 0, 0]}]})",
       "object '_points[0]': field 'rotation'"},
      {R"({"_transformType": "Global", "_points": [{"position": [0, 0, 0]}, 3]})",
       "object '_points[1]'"},
      {R"({"_transformType": "Global", "_totalDistance": -1, "_points": []})",
       "field '_totalDistance'"},
      {R"({"_transformType": "Global", "_points": [)", "not valid JSON"},
  };
  for (const Case& c : cases) {
    // The cases share one file name, so the cache is emptied to have each text read afresh.
    PathAssets::Clear();
    Write("Bad", c.text);
    std::string line = Refusal("Bad");
    EXPECT_NE(line.find("assets/paths/Bad.json"), std::string::npos) << c.text;
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
  }
  EXPECT_NE(Refusal("Nowhere").find("assets/paths/Nowhere.json: the file is missing"),
            std::string::npos);
  // A name that climbs out of the paths folder is refused as a name, rather than reported as a
  // missing file.
  EXPECT_NE(Refusal("../data/GameSettings").find("not a path asset name"), std::string::npos);
}

TEST(PathAssetShipped, EveryShippedPathAssetLoads) {
  PathAssets::Clear();
  int n = 0;
  for (auto& e : std::filesystem::directory_iterator(PathAssets::Folder())) {
    if (e.path().extension() != ".json") continue;
    auto info = PathAssets::Get(e.path().stem().string());
    // Movers refuse a path with fewer than two points.
    EXPECT_GE(info->points().size(), 2u) << e.path();
    ++n;
  }
  // An empty folder would otherwise pass without checking a single asset.
  EXPECT_GT(n, 0);
  PathAssets::Clear();
}

}  // namespace
}  // namespace ragshot
