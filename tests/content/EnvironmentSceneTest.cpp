/*
 * Follows a game from its data files to a level that is played, won, lost, replayed or refused.
 * Start writes the settings and two level files, registers the environment scenes, which needs
 * readable settings, and loads the current scene; loading it again picks the level from saved
 * progress. The outcome is read from static state in LevelsManager, GameManager and EnemyCounter.
 * Other tests read assets straight from AssetDatabase, which keeps what it has loaded until it is
 * cleared.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/ContentWorld.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/core/Exceptions.h"
#include "runtime/storage/PlayerPrefs.h"

namespace ragshot {
namespace {

using data::AssetDatabase;
using main::level::LevelsData;
using main::level::LevelsManager;
using test::LevelSettings;

// Two hostile figures, a hostage and a fail zone in front of the player.
std::string FirstLevel() {
  // The zone covers z from 1.5 to 2.5, between the figures at z = 8 and the pivot at the origin,
  // so whoever walks up to the player must cross it. A plain block serves as the player.
  return "{" + LevelSettings() + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 0], "overrides": {"size": [20, 1, 40]}},
      {"id": "e1", "prefab": "Enemy", "position": [-2, 0, 8]},
      {"id": "e2", "prefab": "Enemy", "position": [2, 0, 8]},
      {"id": "h1", "prefab": "Hostage", "position": [0, 0, 8]},
      {"id": "zone", "prefab": "FailZone", "position": [0, 1, 2], "overrides": {"size": [20, 2, 1]}},
      {"id": "pivot", "prefab": "Block", "position": [0, 0, 0]}],
    "level": {"player": "pivot"}})";
}

// One hostile and one hostage, so a single hit decides the level either way. The bonus flag
// belongs to the settings, not to the "level" section, which is left out here.
std::string BonusLevel() {
  return "{" + LevelSettings(R"(, "isBonusLevel": true)") + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 0], "overrides": {"size": [20, 1, 40]}},
      {"id": "e1", "prefab": "Enemy", "position": [0, 0, 8]},
      {"id": "h1", "prefab": "Hostage", "position": [2, 0, 8]}]})";
}

struct EnvironmentScenes : ::testing::Test {
  test::ContentWorld world;
  std::shared_ptr<LevelsData> data;

  // The second level can be replaced, which lets a test put a broken file there. The ASSERT
  // returns from Start alone, so after a failed registration data stays null and no scene is
  // loaded.
  void Start(const std::string& second = BonusLevel()) {
    world.WriteGameData({"forest"});
    world.Write("levels/forest/01.json", FirstLevel());
    world.Write("levels/forest/02.json", second);
    ASSERT_TRUE(content::RegisterEnvironmentScenes());
    data = AssetDatabase::Get<LevelsData>(content::assets::kLevelsData);
    LoadCurrent();
  }
  void LoadCurrent() {
    world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    world.w.Step();  // first frame: the level starts
  }
  main::level::Level* level() { return LevelsManager::gameLevel.level.get(); }
  // Collects the figures of the level now loaded, hostile or not. The pointers belong to that
  // level, so the tests call this again after each LoadCurrent.
  std::vector<character::Enemy*> Figures(bool hostile) {
    std::vector<character::Enemy*> out;
    for (auto* e : level()->GetComponentsInChildren<character::Enemy>(true))
      if (e->badGuy() == hostile) out.push_back(e);
    return out;
  }
};

TEST_F(EnvironmentScenes, DataAssetsAreReadOnceAndAwakenedWhenLoaded) {
  world.WriteGameData({"forest"});
  world.Write("levels/forest/01.json", FirstLevel());
  // Set to something other than 0 first, so that finding 0 after the load proves it was reset and
  // not merely left over.
  GameSettings::environmentContainerVariant = 2;
  auto settings = AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
  EXPECT_EQ(GameSettings::environmentContainerVariant, 0);  // its Awake ran
  EXPECT_EQ(settings->totalLevels, 1);
  EXPECT_EQ(settings->claimSettings.every, 3);
  EXPECT_EQ(settings->claimSettings.specialCases, (std::vector<int>{2}));
  EXPECT_FLOAT_EQ(settings->controlSensetivity(), 1.5f);
  EXPECT_FLOAT_EQ(settings->AttentionDistance(), 4.5f);
  auto levels = AssetDatabase::Get<LevelsData>(content::assets::kLevelsData);
  EXPECT_EQ(levels->_gameSettings, settings);  // shared, not read twice
  EXPECT_EQ(AssetDatabase::Get<GameSettings>(content::assets::kGameSettings), settings);
  // Addresses are compared: the current environment must be the first entry itself, not an equal
  // copy.
  EXPECT_EQ(&settings->environmenet(), &settings->GetEnvironment(0));
  EXPECT_EQ(settings->GetEnvironment(0).totalLevels, 1);
}

TEST_F(EnvironmentScenes, BadDataFilesNameTheFileAndTheField) {
  struct Case {
    const char* what;
    const char* name;
    std::string text;
    std::vector<std::string> mentions;
  };
  // The folder holds exactly one level file, which the count case below depends on: it declares 4
  // levels where 1 is found.
  world.Write("levels/forest/01.json", FirstLevel());
  const std::vector<Case> cases = {
      {"missing file", "Missing", "", {"assets/data/Missing.json", "missing"}},
      {"bad JSON", "GameSettings", "{", {"assets/data/GameSettings.json", "JSON"}},
      {"missing field",
       "GameSettings",
       R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "A", "groupName": "a",
           "levelsFolder": "forest"}]}], "_controlSensetivity": 1})",
       {"assets/data/GameSettings.json", "field 'claimSettings'", "missing"}},
      {"nested missing field",
       "GameSettings",
       R"({"m_EnvironmentContainer": [{"environments": [{"groupName": "a",
           "levelsFolder": "forest"}]}], "claimSettings": {"every": 1}, "_controlSensetivity": 1})",
       {"object 'm_EnvironmentContainer[0].environments[0]'", "field 'sceneName'"}},
      {"wrong type",
       "GameSettings",
       R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "A", "groupName": "a",
           "levelsFolder": "forest"}]}], "claimSettings": {"every": "3"}, "_controlSensetivity": 1})",
       {"object 'claimSettings'", "field 'every'"}},
      {"level count disagrees",
       "GameSettings",
       R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "A", "groupName": "a",
           "levelsFolder": "forest", "totalLevels": 4}]}], "claimSettings": {"every": 1},
           "_controlSensetivity": 1})",
       {"field 'totalLevels'", "1 level files"}},
      {"empty folder",
       "GameSettings",
       R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "A", "groupName": "a",
           "levelsFolder": "desert"}]}], "claimSettings": {"every": 1}, "_controlSensetivity": 1})",
       {"field 'levelsFolder'", "no level files"}},
  };
  for (const Case& c : cases) {
    // Loaded assets are kept and handed out again, so the database is emptied to make each case
    // read its file anew.
    AssetDatabase::Clear();
    // The missing-file case has no text, so nothing is written for it.
    if (!c.text.empty()) world.Write(std::string("data/") + c.name + ".json", c.text);
    try {
      AssetDatabase::Get<GameSettings>(c.name);
      ADD_FAILURE() << c.what;
    } catch (const rt::DataFileException& e) {
      std::string message = e.what();
      // The message must fit on one line, as it ends up as a single log entry.
      EXPECT_EQ(message.find('\n'), std::string::npos) << message;
      for (const std::string& m : c.mentions)
        EXPECT_NE(message.find(m), std::string::npos) << c.what << ": " << message;
    }
  }
  // Without readable settings no scene is registered, and one line says why.
  AssetDatabase::Clear();
  // GameSettings.json still holds the text of the last case, whose desert folder has no levels.
  // LevelsData refers to it by name, so registration runs into that same error.
  world.Write("data/LevelsData.json", R"({"_id": 0, "_gameSettings": "GameSettings",
      "_gameData": "GameData"})");
  EXPECT_FALSE(content::RegisterEnvironmentScenes());
  EXPECT_EQ(world.w.CountLogged("assets/data/GameSettings.json"), 1);
}

TEST_F(EnvironmentScenes, OtherSharedAssetsReadTheirSlots) {
  world.Write("data/CoinsData.json", R"({"_id": 3, "initCoins": 120, "hitPrice": 7})");
  world.Write("data/SoundInfo.json", R"({"_id": 0})");
  world.Write("data/GameStatistics.json", R"({"_id": 1, "missionGroups": 5})");
  auto coins = AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData);
  // The save name is built from the _id in the data file, here 3, so two assets of one type can
  // keep separate saves.
  EXPECT_EQ(coins->GetFileName(), "CoinsData3");
  EXPECT_EQ(coins->totalCoins(), 120);
  EXPECT_EQ(coins->hitPrice, 7);
  // The data file does not give this price, so 5 is the default.
  EXPECT_EQ(coins->doubleHitPrice, 5);
  EXPECT_TRUE(AssetDatabase::Get<engine::SenserInfo>(content::assets::kSoundInfo)->isEnable());
  auto stats = AssetDatabase::Get<metagame::GameStatistics>(content::assets::kGameStatistics);
  EXPECT_EQ(stats->GetFileName(), "GameStatistics.1");
  stats->AddValue(4, 1);
  EXPECT_EQ(stats->GetValue(4), 1);
}

TEST_F(EnvironmentScenes, ALevelFromFilesIsWonThenTheNextOneIsLoadedAndLost) {
  Start();
  EXPECT_EQ(rt::SceneManager::activeSceneName(), "Env_forest");
  ASSERT_TRUE(LevelsManager::isLevelLoaded);
  ASSERT_NE(level(), nullptr);
  EXPECT_EQ(level()->gameObject()->name(), "Level 01");
  EXPECT_TRUE(GameManager::isStarted());
  EXPECT_TRUE(input::ControllerInputs::s_EnableInputs);
  EXPECT_EQ(data->countLevels(), 2);
  EXPECT_FALSE(LevelsManager::allowADSOnLevel);  // level 1 is ignored
  // The hostage is not counted, so two hostiles out of three figures.
  EXPECT_EQ(EnemyCounter::enemyAlive(), 2);
  ASSERT_NE(level()->player, nullptr);

  auto hostiles = Figures(true);
  ASSERT_EQ(hostiles.size(), 2u);
  for (auto* e : hostiles) e->MakeAttack({0, 0, 20});
  // The counter drops within the calls themselves; no frame has run since the attacks.
  EXPECT_EQ(EnemyCounter::enemyAlive(), 0);
  // The two waits bracket the delay of a win: not yet at 0.7 s after the last enemy fell, but
  // declared by 0.8 s.
  world.w.StepSeconds(0.7);
  EXPECT_FALSE(GameManager::isCompleted());
  world.w.StepSeconds(0.1);
  ASSERT_TRUE(GameManager::isCompleted());
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  // The player's level counts from 1 while the saved id is an index from 0, so after one win they
  // read 2 and 1, and both mean the second level file.
  EXPECT_EQ(data->playerLevel(), 2);
  EXPECT_EQ(data->savedIDLevel(), 1);
  EXPECT_FALSE(data->_gameData->hasClaim());  // level 1 is not on the claim schedule
  EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), 0);

  // The end screen reloads the scene: the next level comes from the saved progress.
  LoadCurrent();
  EXPECT_EQ(level()->gameObject()->name(), "Level 02");
  EXPECT_EQ(LevelsManager::gameLevel.type, main::level::LevelType::bonus);
  EXPECT_TRUE(LevelsManager::allowADSOnLevel);
  EXPECT_FALSE(GameManager::isFinished());
  // Hitting the hostage loses at once, with no step in between, and leaves the progress at level
  // 2.
  Figures(false)[0]->MakeAttack({});
  EXPECT_TRUE(GameManager::isFailed());
  EXPECT_EQ(data->playerLevel(), 2);
  EXPECT_TRUE(world.w.Logged("LOOOST"));

  // Replayed and won: a bonus win counts, and the last level turns random mode on.
  LoadCurrent();
  Figures(true)[0]->MakeAttack({});
  // A bonus level takes a second longer to be declared won: between 1.7 and 1.8 s, against 0.7 to
  // 0.8 s for an ordinary one.
  world.w.StepSeconds(1.7);
  EXPECT_FALSE(GameManager::isCompleted());
  world.w.StepSeconds(0.1);
  EXPECT_TRUE(GameManager::isCompleted());
  EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), 1);
  EXPECT_TRUE(data->_gameData->hasClaim());  // level 2 is a special case
  EXPECT_TRUE(data->randomLevels());
  // With the levels used up, loading must still find one to play. Which one is not checked,
  // because random mode chooses it.
  LoadCurrent();
  EXPECT_TRUE(LevelsManager::isLevelLoaded);
}

TEST_F(EnvironmentScenes, ALiveFigureWalkingIntoTheFailZoneLosesTheLevel) {
  Start();
  character::Enemy* enemy = Figures(true)[0];
  // Walk the figure through the zone (z = 2) as a path mover would.
  for (int i = 0; i < 60 && !GameManager::isFailed(); ++i) {
    rt::Vector3 p = enemy->transform()->position();
    enemy->transform()->SetPosition({p.x, p.y, p.z - 0.2f});
    world.w.Step();
  }
  EXPECT_TRUE(GameManager::isFailed());
}

TEST_F(EnvironmentScenes, ARefusedLevelFileLeavesNothingInTheScene) {
  // The order of the objects matters: the enemy stands before the refused ground, so a figure
  // already built when the error turns up would be left behind and found by the checks below.
  Start(R"({"settings": {"verticalAngle": 20, "horizontalAngle": 30, "forceCoeffEnemy": 1,
      "forceCoeffEnmvironment": 1}, "objects": [
      {"id": "e1", "prefab": "Enemy"},
      {"id": "g", "prefab": "Ground", "overrides": {"size": "huge"}}]})");
  for (auto* e : Figures(true)) e->MakeAttack({});
  world.w.StepSeconds(1);
  // Without this the reload would pick the first level, and the broken file would never be read.
  ASSERT_EQ(data->savedIDLevel(), 1);
  LoadCurrent();
  EXPECT_FALSE(LevelsManager::isLevelLoaded);
  EXPECT_EQ(world.w.CountLogged("assets/levels/forest/02.json: object 'g': field 'size'"), 1);
  EXPECT_TRUE(rt::FindObjectsOfType<main::level::Level>(true).empty());
  EXPECT_TRUE(rt::FindObjectsOfType<character::Enemy>(true).empty());
  rt::GameObject* levels = nullptr;
  // The holder for levels must survive the refusal, but empty.
  for (rt::GameObject* r : world.w.runtime->activeScene().roots())
    if (r->name() == "Levels") levels = r;
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->transform()->childCount(), 0);
  world.w.Step(5);  // the game goes on
}

}  // namespace
}  // namespace ragshot
