/*
 * Checks the game's real asset folder: level files, environment settings, pictures, scene looks
 * and the order in which wins move through them. The fixture points the asset path at the source
 * assets, registers the game and loads the settings, from which the tests walk the environments.
 * Some tests only read files and compare them with the settings, while others load scenes and step
 * the world until the game starts or ends. Cached assets and static game state outlive a single
 * scene or test, so they are cleared before the next one relies on them. The look test stands
 * apart and writes its own small world with bad settings.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/Autoplay.h"
#include "content/AutoplayWorld.h"
#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/character/Enemy.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Json.h"
#include "runtime/core/Mathf.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/render/RenderSettings.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

const std::string kAssets = RAGSHOT_SOURCE_ASSETS;
// The view names that a level's camerasNames may use.
const std::set<std::string> kChaseViews = {"Bullet", "Bullet1", "Bullet2", "LastBullet"};
// Boss is left out on purpose of the counting below: bosses are tallied separately and are not put
// through the aim check.
const std::set<std::string> kHostiles = {"Enemy",      "EnemySuit",  "EnemyBruiser",
                                         "EnemyAgent", "EnemyElite", "HoldingEnemy"};

rt::Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return rt::Json::Parse(ss.str());
}

// Returns a reference into j, so j must outlive it. A missing key throws with the key and the
// object's text, which tells the reader of a failed test where to look.
const rt::Json& At(const rt::Json& j, const std::string& key) {
  const rt::Json* v = j.find(key);
  if (!v) throw rt::DataFileException("no '" + key + "' in " + j.Dump());
  return *v;
}

// Expects an array of at least three numbers, in the order x, y, z.
rt::Vector3 Vec(const rt::Json& j) {
  const auto& a = j.asArray();
  return {static_cast<float>(a[0].asDouble()), static_cast<float>(a[1].asDouble()),
          static_cast<float>(a[2].asDouble())};
}

// Width and height from a PNG's header, {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
  // A PNG starts with an 8-byte signature, then the header chunk's length and type, 4 bytes each,
  // so the width sits at byte 16 and the height at byte 20. A file shorter than 24 bytes fails the
  // read and gives {0, 0}.
  std::ifstream in(path, std::ios::binary);
  unsigned char h[24] = {};
  in.read(reinterpret_cast<char*>(h), sizeof h);
  if (!in || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
  // PNG numbers are big-endian: the bytes 0, 0, 1, 0 make 256.
  auto be = [&](int at) {
    return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
  };
  return {be(16), be(20)};
}

// The shipped game's environments, read the way the game reads them.
struct ShippedEnvironments : ::testing::Test {
  // Declared before the world, so it is built first and destroyed last.
  test::LevelWorld::Statics statics;
  test::TestWorld w;
  std::shared_ptr<GameSettings> settings;

  // The path and the empty cache come first, so that the settings are loaded from the shipped
  // folder and not left over from another test. If registration fails, settings stays null, and
  // the test body is not run.
  void SetUp() override {
    rt::Application::SetAssetsPath(kAssets);
    data::AssetDatabase::Clear();
    ASSERT_TRUE(test::RegisterPlayableGame());
    settings = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
  }
  void TearDown() override {
    content::EnvironmentSceneHooks::Clear();
    data::AssetDatabase::Clear();
  }
};

// Reads each level twice: through LevelFile for its settings and as plain JSON for the placed
// objects. The levels are sorted into four kinds, and a level with several flags counts once, as
// boss before bomb before bonus.
TEST_F(ShippedEnvironments, EachHoldsEveryLevelTypeEachPlayableAsWritten) {
  for (int e = 0; e < settings->totalEnvironments(); ++e) {
    const std::string folder = settings->GetEnvironment(e).levelsFolder;
    int standard = 0, bonus = 0, bomb = 0, boss = 0;
    for (const std::string& path : content::ListLevelFiles(folder)) {
      const std::string name = "assets/levels/" + folder + "/" + path.substr(path.rfind('/') + 1);
      content::LevelFile file = content::LevelFile::Load(path, name);  // refuses a bad file
      // Refers into file, which therefore has to live until the end of the loop body.
      const main::level::Settings& s = file.settings();
      EXPECT_FALSE(s.isBoss && s.isBomb) << name;
      (s.isBoss ? boss : s.isBomb ? bomb : s.isBonusLevel ? bonus : standard)++;

      // Yaw limit, then pitch limit: wide enough to aim, narrow enough to mean something.
      EXPECT_GE(s.verticalAngle, 10) << name;
      EXPECT_LE(s.verticalAngle, 60) << name;
      EXPECT_GE(s.horizontalAngle, 10) << name;
      EXPECT_LE(s.horizontalAngle, 45) << name;
      EXPECT_GT(s.forceCoeffEnemy, 0.3f) << name;
      EXPECT_LE(s.forceCoeffEnemy, 3) << name;
      EXPECT_GT(s.forceCoeffEnmvironment, 0) << name;
      EXPECT_FALSE(s.camerasNames.empty()) << name << ": a chased shot needs a view";
      for (const std::string& view : s.camerasNames)
        EXPECT_TRUE(kChaseViews.count(view))
            << name << ": no chase view is tagged '" << view << "'";

      rt::Json json = ReadJson(path);
      const rt::Json* level = json.find("level");
      ASSERT_NE(level, nullptr) << name;
      rt::Vector3 pivot;
      float restYaw = 0;  // a player on a turned stand aims about the stand's frame
      bool player = false;
      // Looks for the one Player whose id the level names as its main character, since other
      // objects may share the prefab. For a player with a parent, the parent's position is added:
      // a player at (0, 1, 0) on a stand at (2, 3, 0) gives the pivot (2, 4, 0).
      for (const rt::Json& o : At(json, "objects").asArray())
        if (At(o, "prefab").asString() == "Player" &&
            At(o, "id").asString() == At(*level, "mainCharacter").asString()) {
          player = true;
          pivot = Vec(At(o, "position"));
          if (const rt::Json* parent = o.find("parent"))
            for (const rt::Json& stand : At(json, "objects").asArray())
              if (At(stand, "id").asString() == parent->asString()) {
                // Rotation and position are optional in the file; without them the stand adds
                // nothing.
                if (const rt::Json* r = stand.find("rotation")) restYaw = Vec(*r).y;
                if (const rt::Json* p = stand.find("position")) pivot = pivot + Vec(*p);
              }
        }
      EXPECT_TRUE(player) << name << ": the level's main character is no Player";
      // A bomb level fires a bomb shape; a boss level holds one boss.
      int bosses = 0;
      // Stands for a player that has no bulletPrefab override.
      std::string fired = "BulletCharacter";
      for (const rt::Json& o : At(json, "objects").asArray()) {
        if (At(o, "prefab").asString() == "Boss") ++bosses;
        const rt::Json* ov = o.find("overrides");
        const rt::Json* b = ov ? ov->find("bulletPrefab") : nullptr;
        if (At(o, "prefab").asString() == "Player" && b) fired = b->asString();
      }
      const auto& shapes = content::BombShapeNames();
      // Works both ways: a bomb level must fire a bomb shape, and any other level must not.
      EXPECT_EQ(s.isBomb, std::find(shapes.begin(), shapes.end(), fired) != shapes.end()) << name;
      EXPECT_EQ(bosses, s.isBoss ? 1 : 0) << name;

      // Every live hostile stands where the aim can reach it from the player's pivot.
      int hostiles = 0;
      for (const rt::Json& o : At(json, "objects").asArray()) {
        if (!kHostiles.count(At(o, "prefab").asString())) continue;
        const rt::Json* active = o.find("active");
        const rt::Json* ov = o.find("overrides");
        const rt::Json* bad = ov ? ov->find("badGuy") : nullptr;
        // A missing active or badGuy field counts as true. Objects with a parent are skipped
        // because their position is not given in the level's own space.
        if ((active && !active->asBool()) || (bad && !bad->asBool()) || o.find("parent")) continue;
        ++hostiles;
        // Aims one unit above the hostile's position rather than at its base.
        rt::Vector3 d = Vec(At(o, "position")) + rt::Vector3(0, 1, 0) - pivot;
        // Yaw is 0 along +z and 90 along +x, so an offset of (3, 0, 3) gives 45. DeltaAngle takes
        // the short way round: from 170 to -170 is 20, not -340.
        float yaw = rt::Mathf::DeltaAngle(restYaw, std::atan2(d.x, d.z) * rt::Mathf::Rad2Deg);
        // Positive pitch looks down: an offset of (0, -1, 1) has length 1.41 and gives
        // asin(0.707), or 45 degrees.
        float pitch = std::asin(-d.y / d.magnitude()) * rt::Mathf::Rad2Deg;
        EXPECT_LE(std::fabs(yaw), s.verticalAngle) << name << ": " << At(o, "id").asString();
        EXPECT_LE(std::fabs(pitch), s.horizontalAngle) << name << ": " << At(o, "id").asString();
      }
      // Hostiles skipped above do not count, so a level needs at least one free-standing live
      // hostile or a boss.
      EXPECT_GE(hostiles + bosses, 1) << name;
    }
    EXPECT_GE(standard + bonus + bomb + boss, 10) << folder;
    EXPECT_GE(standard, 1) << folder;
    EXPECT_GE(bonus, 1) << folder;
    EXPECT_GE(bomb, 1) << folder;
    EXPECT_GE(boss, 1) << folder;
  }
}

TEST_F(ShippedEnvironments, EachHasItsOwnSceneLookAndPicture) {
  const std::vector<std::string> scenes = w.runtime->sceneNames();
  // Inserting a value that is already there gives false in second, which is how the checks below
  // catch two environments sharing a scene name or a picture.
  std::set<std::string> names, pictures;
  int total = 0;
  const std::string first = kAssets + "/" + settings->GetEnvironment(0).environmentSprite();
  for (int e = 0; e < settings->totalEnvironments(); ++e) {
    const main::level::LevelContainer& env = settings->GetEnvironment(e);
    const std::string& folder = env.levelsFolder;
    // The settings carry their own level count, and the walk through the wins trusts it, so a
    // level file added or removed must be matched there.
    EXPECT_EQ(env.totalLevels, static_cast<int>(content::ListLevelFiles(folder).size())) << folder;
    total += env.totalLevels;
    EXPECT_TRUE(names.insert(env.sceneName).second) << folder << ": the scene name is taken";
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), env.sceneName), scenes.end()) << folder;
    EXPECT_TRUE(env.look.skyHorizonColor.has_value()) << folder;
    EXPECT_TRUE(env.look.fogColor.has_value()) << folder;
    EXPECT_TRUE(env.look.sunRotation.has_value()) << folder;
    EXPECT_FALSE(env.look.palette.empty()) << folder;
    // The level strip's picture ships, small, its own, the size of the first one.
    EXPECT_TRUE(pictures.insert(env.environmentSprite()).second) << folder;
    const std::string picture = kAssets + "/" + env.environmentSprite();
    // The limit is 65536 bytes. A missing picture makes file_size throw, which fails the test as
    // well.
    EXPECT_LE(static_cast<long>(std::filesystem::file_size(picture)), 64 * 1024) << picture;
    // Needed besides the comparison below, since two unreadable pictures would both give {0, 0}
    // and pass as equal.
    EXPECT_NE(PngSize(picture).first, 0) << picture << " is no PNG";
    EXPECT_EQ(PngSize(picture), PngSize(first)) << picture;
  }
  EXPECT_EQ(settings->totalLevels, total);
}

// From the first level, every win moves on: each environment's levels in order, the next
// environment, and after the last designed level random levels across every environment.
TEST_F(ShippedEnvironments, WinsWalkEveryEnvironmentInOrderThenAllOfThemAtRandom) {
  auto levels = data::AssetDatabase::Get<main::level::LevelsData>(content::assets::kLevelsData);
  const int environments = settings->totalEnvironments();
  for (int e = 0; e < environments; ++e)
    for (int l = 0; l < settings->GetEnvironment(e).totalLevels; ++l) {
      // Must stay false up to and including the last designed level; only the win on that one may
      // switch random levels on.
      ASSERT_FALSE(levels->randomLevels()) << e << ":" << l;
      ASSERT_EQ(levels->savedIDEnvironment(), e);
      ASSERT_EQ(levels->savedIDLevel(), l);
      // Saved indexes start at 0 but level names at 1, so index 0 in group "f" is named "f_1".
      EXPECT_EQ(settings->GetCurrentLevelName(),
                settings->GetEnvironment(e).groupName + "_" + std::to_string(l + 1));
      levels->OnWin();
    }
  std::set<int> visited;
  // Sixty wins per environment leave next to no chance of missing one if each is about equally
  // likely. Every draw must also name a level that exists.
  for (int i = 0; i < 60 * environments; ++i) {
    ASSERT_TRUE(levels->randomLevels());
    const int e = levels->savedIDEnvironment();
    ASSERT_GE(e, 0);
    ASSERT_LT(e, environments);
    ASSERT_GE(levels->savedIDLevel(), 0);
    ASSERT_LT(levels->savedIDLevel(), settings->GetEnvironment(e).totalLevels);
    visited.insert(e);
    levels->OnWin();
  }
  EXPECT_EQ(static_cast<int>(visited.size()), environments);
}

TEST(EnvironmentLook, ABadLookIsRefusedNamingItsField) {
  test::ContentWorld world;
  // The folder named in the settings gets a level, so that the look is the part of the data under
  // test.
  world.Write("levels/forest/01.json", "{" + test::LevelSettings() + "}");
  // Each pair holds a bad look and the field its error must name: fog that ends before it starts,
  // a shadow strength of 2, and a palette entry whose colour is the word grey.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("look": {"fogStart": 50, "fogEnd": 20})", "fogEnd"},
      {R"("look": {"sunShadowStrength": 2})", "sunShadowStrength"},
      {R"("look": {"palette": {"roof": "grey"}})", "roof"},
  };
  for (const auto& [look, field] : cases) {
    // Without this, the settings cached by an earlier case could be returned and the new file
    // never read. Registration is repeated after each clearing.
    data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    world.Write("data/GameSettings.json",
                R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "F",
                "groupName": "f", "levelsFolder": "forest", )" +
                    look + R"(}]}], "claimSettings": {"every": 3}, "_controlSensetivity": 1})");
    try {
      // Expected to throw, so reaching the next line means the bad look was accepted. An exception
      // of another type is not caught here and fails the test too.
      data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
      ADD_FAILURE() << look << " was taken";
    } catch (const rt::DataFileException& e) {
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
}

// Each environment's scene opens on its first level under its own sky and fog.
TEST_F(ShippedEnvironments, EachSceneShowsItsOwnLook) {
  for (int e = 0; e < settings->totalEnvironments(); ++e) {
    const main::level::LevelContainer& env = settings->GetEnvironment(e);
    // Static game state survives a scene change, and the wait below looks at such state, so each
    // round begins from a reset.
    test::LevelWorld::ResetStatics();
    std::string error;
    // The option reads as environment, colon, level, both from 0, so "1:0" is the second
    // environment's first level. It comes before the load because the scene to open depends on the
    // chosen environment.
    ASSERT_EQ(app::ApplyLevelOption(std::to_string(e) + ":0", *settings, error), 0) << error;
    w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    w.StepUntil([] { return GameManager::isStarted(); }, 600);
    ASSERT_TRUE(GameManager::isStarted()) << env.levelsFolder;
    // Both colours are optional fields and must be set for these comparisons;
    // EachHasItsOwnSceneLookAndPicture checks that they are.
    EXPECT_EQ(rt::RenderSettings::skyHorizonColor(), *env.look.skyHorizonColor) << env.levelsFolder;
    EXPECT_EQ(rt::RenderSettings::fogColor(), *env.look.fogColor) << env.levelsFolder;
  }
}

// On every level with runners and a fail zone, runners alerted and let go reach the player and
// lose the level.
TEST_F(ShippedEnvironments, AlertedRunnersLeftAloneReachTheFailZone) {
  // Pairs of environment and level index. The index is the file's place in the folder listing,
  // which is also what the level option is given below.
  std::vector<std::pair<int, int>> runnerLevels;
  for (int e = 0; e < settings->totalEnvironments(); ++e) {
    std::vector<std::string> files =
        content::ListLevelFiles(settings->GetEnvironment(e).levelsFolder);
    for (size_t i = 0; i < files.size(); ++i) {
      std::ifstream in(files[i]);
      std::stringstream ss;
      ss << in.rdbuf();
      // A plain text search is enough to pick the levels: the quoted words must both occur
      // somewhere in the file.
      if (ss.str().find("\"FailZone\"") != std::string::npos &&
          ss.str().find("\"route1\"") != std::string::npos)
        runnerLevels.emplace_back(e, static_cast<int>(i));
    }
  }
  // With no such level the loop below would do nothing and the test would pass without checking
  // anything.
  ASSERT_FALSE(runnerLevels.empty()) << "no level has runners and a fail zone";
  for (const auto& [e, index] : runnerLevels) {
    const std::string level = std::to_string(e) + ":" + std::to_string(index);
    test::LevelWorld::ResetStatics();
    std::string error;
    ASSERT_EQ(app::ApplyLevelOption(level, *settings, error), 0) << error;
    w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    w.StepUntil([] { return GameManager::isStarted(); }, 600);
    ASSERT_TRUE(GameManager::isStarted()) << level;

    // Alert the runners as a near miss would, once per task, and let them run.
    for (int alert = 0; alert < 4 && !GameManager::isFinished(); ++alert) {
      // The dead and those without tasks are passed over. Attention is set low before it is set
      // high, so each alert raises it from the same state.
      for (auto* enemy : rt::FindObjectsOfType<character::Enemy>())
        if (!enemy->isDead() && !enemy->tasks().empty()) {
          enemy->MakeAttentionLow();
          enemy->MakeAtentionHigh();
        }
      // Each alert gets up to 600 steps, so a level has at most 2400 to finish; the outer loop
      // stops as soon as the game ends.
      w.StepUntil([] { return GameManager::isFinished(); }, 60 * 10);
    }
    // Fails both when the game never ended and when it ended in some way other than a loss.
    EXPECT_TRUE(GameManager::isFailed()) << level << ": no runner reached the fail zone";
  }
}

}  // namespace
}  // namespace ragshot
