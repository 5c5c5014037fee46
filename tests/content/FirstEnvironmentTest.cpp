/*
 * Checks the shipped files of the first environment from three sides. Each level file is loaded
 * through LevelFile and then read again as raw JSON, so its settings can be compared with where
 * its objects stand. The settings asset is compared with the files on disk, and broken copies of
 * it must be refused. The last test plays levels in the scene until they end. The asset database
 * is shared by all of them, so each test clears it and registers what it needs before asking for
 * an asset.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "content/AutoplayWorld.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DecorPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/ExecutorPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/PropPrefabs.h"
#include "game/character/Enemy.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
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
// The view tags a level may list in camerasNames; a name outside this set fails the level.
const std::set<std::string> kChaseViews = {"Bullet", "Bullet1", "Bullet2", "LastBullet"};
// Prefabs held to the aim check. Boss is left out because bosses are counted on their own.
const std::set<std::string> kHostiles = {"Enemy",      "EnemySuit",  "EnemyBruiser",
                                         "EnemyAgent", "EnemyElite", "HoldingEnemy"};

// A path that cannot be opened leaves the stream empty, so Parse is then given an empty text.
rt::Json ReadJson(const std::string& path) {
  std::ifstream in(path);
  std::stringstream ss;
  ss << in.rdbuf();
  return rt::Json::Parse(ss.str());
}

// Throws with the key and the whole object in the message, so a missing field fails the test with
// its context. The result refers into j, which must outlive it.
const rt::Json& At(const rt::Json& j, const std::string& key) {
  const rt::Json* v = j.find(key);
  if (!v) throw rt::DataFileException("no '" + key + "' in " + j.Dump());
  return *v;
}

// Takes the first environment of the first variant. Both arrays must hold an entry, and the result
// lives only as long as settings.
const rt::Json& EnvironmentJson(const rt::Json& settings) {
  return At(At(settings, "m_EnvironmentContainer").asArray()[0], "environments").asArray()[0];
}

// Needs an array of at least three numbers; further entries are ignored.
rt::Vector3 Vec(const rt::Json& j) {
  const auto& a = j.asArray();
  return {static_cast<float>(a[0].asDouble()), static_cast<float>(a[1].asDouble()),
          static_cast<float>(a[2].asDouble())};
}

// The shipped files of the first environment, read the way the game reads them.
struct FirstEnvironment : ::testing::Test {
  // Declared before the world, so it is constructed first and destroyed last.
  test::LevelWorld::Statics statics;
  test::TestWorld w;
  rt::Json settings = ReadJson(kAssets + "/data/GameSettings.json");
  // Initialised from settings, so it must stay declared after it. Both run before SetUp, which is
  // why they use kAssets and not the path set on Application.
  std::string folder = At(EnvironmentJson(settings), "levelsFolder").asString();
  std::vector<std::string> files;

  void SetUp() override {
    // Must come before ListLevelFiles, which is given only a folder name. The database is cleared
    // next so that nothing registered by an earlier test remains.
    rt::Application::SetAssetsPath(kAssets);
    data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    content::RegisterBasicPrefabs();
    content::RegisterDecorPrefabs();
    content::RegisterEnemyPrefabs();
    content::RegisterPathPrefabs();
    content::RegisterPlayerPrefabs();
    content::RegisterBombPrefabs();
    content::RegisterBossPrefabs();
    content::RegisterDestroyPrefabs();
    content::RegisterPropPrefabs();
    content::RegisterExecutorPrefabs();
    files = content::ListLevelFiles(folder);
  }
  void TearDown() override { data::AssetDatabase::Clear(); }
};

TEST_F(FirstEnvironment, HoldsStandardBonusBombAndBossLevelsEachPlayableAsWritten) {
  int standard = 0, bonus = 0, bomb = 0, boss = 0;
  for (const std::string& path : files) {
    // Turns a path ending in /01.json into assets/levels/<folder>/01.json for the loader and the
    // messages. Without a slash, rfind gives npos, npos + 1 wraps to 0 and the whole path is kept.
    const std::string name = "assets/levels/" + folder + "/" + path.substr(path.rfind('/') + 1);
    content::LevelFile file = content::LevelFile::Load(path, name);  // refuses a bad file
    const main::level::Settings& s = file.settings();
    // The count below asks for boss, then bomb, then bonus, so each file counts once, and a bonus
    // level with bombs counts as a bomb level.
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
      EXPECT_TRUE(kChaseViews.count(view)) << name << ": no chase view is tagged '" << view << "'";

    // Read a second time as raw JSON because the checks below need ids, parents and positions,
    // while the loaded file is asked only for its settings.
    rt::Json json = ReadJson(path);
    const rt::Json* level = json.find("level");
    ASSERT_NE(level, nullptr) << name;
    rt::Vector3 pivot;
    float restYaw = 0;  // a player on a turned stand aims about the stand's frame
    bool player = false;
    // Both tests matter: another Player, or a main character of another prefab, leaves player
    // false.
    for (const rt::Json& o : At(json, "objects").asArray())
      if (At(o, "prefab").asString() == "Player" &&
          At(o, "id").asString() == At(*level, "mainCharacter").asString()) {
        player = true;
        pivot = Vec(At(o, "position"));
        if (const rt::Json* parent = o.find("parent"))
          for (const rt::Json& stand : At(json, "objects").asArray())
            if (At(stand, "id").asString() == parent->asString()) {
              if (const rt::Json* r = stand.find("rotation")) restYaw = Vec(*r).y;
              // A player's position is local to its stand, so the two are added: (0, 1, 0) on a
              // stand at (5, 10, 0) gives a pivot of (5, 11, 0). The stand's turn goes into
              // restYaw alone, and only one level of parent is followed.
              if (const rt::Json* p = stand.find("position")) pivot = pivot + Vec(*p);
            }
      }
    EXPECT_TRUE(player) << name << ": the level's main character is no Player";
    // A bomb level fires a bomb shape; a boss level holds one boss.
    int bosses = 0;
    // Stands when no Player overrides bulletPrefab. With several overrides the last one in the
    // file wins.
    std::string fired = "BulletCharacter";
    for (const rt::Json& o : At(json, "objects").asArray()) {
      if (At(o, "prefab").asString() == "Boss") ++bosses;
      const rt::Json* ov = o.find("overrides");
      const rt::Json* b = ov ? ov->find("bulletPrefab") : nullptr;
      if (At(o, "prefab").asString() == "Player" && b) fired = b->asString();
    }
    const auto& shapes = content::BombShapeNames();
    // Compared for equality, so it works both ways: a bomb level must fire a bomb shape, and any
    // other level must not.
    EXPECT_EQ(s.isBomb, std::find(shapes.begin(), shapes.end(), fired) != shapes.end()) << name;
    EXPECT_EQ(bosses, s.isBoss ? 1 : 0) << name;

    // Every live hostile stands where the aim can reach it from the player's pivot.
    int hostiles = 0;
    for (const rt::Json& o : At(json, "objects").asArray()) {
      if (!kHostiles.count(At(o, "prefab").asString())) continue;
      const rt::Json* active = o.find("active");
      const rt::Json* ov = o.find("overrides");
      const rt::Json* bad = ov ? ov->find("badGuy") : nullptr;
      // A missing active or badGuy counts as true. Parented hostiles are skipped because their
      // position is local to the parent and cannot be compared with the pivot.
      if ((active && !active->asBool()) || (bad && !bad->asBool()) || o.find("parent")) continue;
      ++hostiles;
      // Aims one unit above the hostile's position. With a pivot of (0, 11, 0) and a hostile at
      // (10, 0, 10), d is (10, -10, 10): yaw is 45 degrees, and pitch is asin(10 / 17.32), about
      // 35.3. On a stand turned by 30 degrees only 15 degrees of yaw remain.
      rt::Vector3 d = Vec(At(o, "position")) + rt::Vector3(0, 1, 0) - pivot;
      float yaw = rt::Mathf::DeltaAngle(restYaw, std::atan2(d.x, d.z) * rt::Mathf::Rad2Deg);
      float pitch = std::asin(-d.y / d.magnitude()) * rt::Mathf::Rad2Deg;
      // verticalAngle limits the turn about the vertical axis, which is yaw, and horizontalAngle
      // limits pitch. The names invite swapping them.
      EXPECT_LE(std::fabs(yaw), s.verticalAngle) << name << ": " << At(o, "id").asString();
      EXPECT_LE(std::fabs(pitch), s.horizontalAngle) << name << ": " << At(o, "id").asString();
    }
    // Skipped hostiles do not count, so a level without a boss needs at least one that is active,
    // hostile and unparented.
    EXPECT_GE(hostiles + bosses, 1) << name;
  }
  // Lower bounds, so levels can be added freely. As each file counts once, the folder needs at
  // least fourteen.
  EXPECT_GE(standard, 8);
  EXPECT_GE(bonus, 1);
  EXPECT_GE(bomb, 3);
  EXPECT_GE(boss, 2);
}

TEST_F(FirstEnvironment, ItsLookAndTotalsComeFromTheData) {
  auto gs = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
  const main::level::LevelContainer& env = gs->GetEnvironment(0);
  // Both totals must equal this folder's file count, so adding or removing a level file has to
  // show in both.
  EXPECT_EQ(env.totalLevels, static_cast<int>(files.size()));
  EXPECT_EQ(gs->totalLevels, static_cast<int>(files.size()));
  // The look's fields are optional, and the scene test below dereferences skyHorizonColor.
  ASSERT_TRUE(env.look.skyHorizonColor.has_value());
  ASSERT_TRUE(env.look.sunRotation.has_value());
  EXPECT_TRUE(env.look.palette.count("roof"));
  // The level strip's picture ships, and small.
  std::ifstream sprite(kAssets + "/" + env.environmentSprite(), std::ios::binary | std::ios::ate);
  ASSERT_TRUE(sprite.good()) << env.environmentSprite();
  // The stream was opened at its end, so tellg gives the file size; the limit is 65536 bytes.
  EXPECT_LE(static_cast<long>(sprite.tellg()), 64 * 1024);
}

TEST(EnvironmentLook, ABadLookIsRefusedNamingItsField) {
  test::ContentWorld world;
  world.Write("levels/forest/01.json", "{" + test::LevelSettings() + "}");
  // Each look breaks one rule, such as fog that ends at 20 but starts at 50, and is paired with
  // the field the error must name.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {R"("look": {"fogStart": 50, "fogEnd": 20})", "fogEnd"},
      {R"("look": {"sunShadowStrength": 2})", "sunShadowStrength"},
      {R"("look": {"palette": {"roof": "grey"}})", "roof"},
  };
  for (const auto& [look, field] : cases) {
    // Cleared and registered again for each case, so that Get reads the file just written and not
    // an asset from the round before.
    data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    world.Write("data/GameSettings.json",
                R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "F",
                "groupName": "f", "levelsFolder": "forest", )" +
                    look + R"(}]}], "claimSettings": {"every": 3}, "_controlSensetivity": 1})");
    try {
      data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
      ADD_FAILURE() << look << " was taken";
    } catch (const rt::DataFileException& e) {
      EXPECT_NE(std::string(e.what()).find(field), std::string::npos) << e.what();
    }
  }
}

// In the shipped scene: the look is applied, and on every level with runners and a fail zone,
// runners alerted and let go reach the player's roof and lose the level.
TEST(FirstEnvironmentScene, AlertedRunnersLeftAloneReachTheFailZone) {
  test::LevelWorld::Statics statics;
  test::TestWorld w;
  rt::Application::SetAssetsPath(kAssets);
  data::AssetDatabase::Clear();
  ASSERT_TRUE(test::RegisterPlayableGame());
  auto gs = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
  const auto& env = gs->GetEnvironment(0);
  std::vector<int> runnerLevels;
  std::vector<std::string> files = content::ListLevelFiles(env.levelsFolder);
  // A plain text search is enough to pick levels. The quotes are part of the search, so only a
  // complete JSON string matches and a longer name does not.
  for (size_t i = 0; i < files.size(); ++i) {
    std::ifstream in(files[i]);
    std::stringstream ss;
    ss << in.rdbuf();
    if (ss.str().find("\"FailZone\"") != std::string::npos &&
        ss.str().find("\"route1\"") != std::string::npos)
      runnerLevels.push_back(static_cast<int>(i));
  }
  // With no such level the loop below would pass without testing anything.
  ASSERT_FALSE(runnerLevels.empty()) << "no level has runners and a fail zone";
  for (int index : runnerLevels) {
    // The order counts: statics are reset first, then the level is chosen, and only then is the
    // current scene asked for and loaded. The option text is environment:index, so the third file
    // is 0:2.
    test::LevelWorld::ResetStatics();
    std::string error;
    ASSERT_EQ(app::ApplyLevelOption("0:" + std::to_string(index), *gs, error), 0) << error;
    w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    w.StepUntil([] { return GameManager::isStarted(); }, 600);
    ASSERT_TRUE(GameManager::isStarted()) << files[index];
    EXPECT_EQ(rt::RenderSettings::skyHorizonColor(), *env.look.skyHorizonColor);

    // Alert the runners as a near miss would, once per task, and let them run.
    for (int alert = 0; alert < 4 && !GameManager::isFinished(); ++alert) {
      for (auto* e : rt::FindObjectsOfType<character::Enemy>())
        if (!e->isDead() && !e->tasks().empty()) {
          // Attention is lowered before it is raised, so a runner still alert from the last round
          // goes through the rise again.
          e->MakeAttentionLow();
          e->MakeAtentionHigh();
        }
      w.StepUntil([] { return GameManager::isFinished(); }, 60 * 10);
    }
    EXPECT_TRUE(GameManager::isFailed()) << files[index] << ": no runner reached the fail zone";
  }
  content::EnvironmentSceneHooks::Clear();
  data::AssetDatabase::Clear();
}

}  // namespace
}  // namespace ragshot
