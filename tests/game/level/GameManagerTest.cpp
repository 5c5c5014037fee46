/*
 * Follows a level from loading to its end and checks what each stage leaves behind. LevelWorld
 * holds the recipe, the progress data and the settings. A test changes these first, then calls
 * Load, which opens the scene with a new GameManager and LevelsManager. The level is then ended by
 * calling the manager directly, by hitting figures or through the fail zone. Results are read from
 * static flags, saved counters, recorded metric events and the log. Because flags, event lists and
 * the time scale are static and outlive a scene, tests undo their own subscriptions and changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/character/MainCharacter.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/LevelFailedTrigger.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/services/GameAnalyticsSdk.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/time/Time.h"

namespace ragshot {
namespace {

using main::level::LevelsManager;
using main::level::LevelType;
using test::LevelWorld;

// Keeps the order in which the object lists its keys, so comparing the result checks the order of
// the fields as well as their names.
std::vector<std::string> Keys(const rt::Json& object) {
  std::vector<std::string> out;
  for (const auto& [k, v] : object.asObject()) out.push_back(k);
  return out;
}

// Records what the completed-state listeners see.
struct CompletedProbe : engine::ILevelCompleted, engine::ILevelFailed {
  main::level::LevelsData* data = nullptr;
  std::vector<std::pair<int, int>> completed;  // player level, level index
  int failed = 0;
  // Starts as true, so a false can only come from a call that found input switched off.
  bool inputsAtCall = true;
  void LevelCompleted() override {
    completed.push_back({data->playerLevel(), data->savedIDLevel()});
    inputsAtCall = input::ControllerInputs::s_EnableInputs;
  }
  void LevelFailed() override { ++failed; }
};

// The world has one environment with three levels, indexes 0 to 2. The probe joins the static
// listener lists by address, so TearDown must take it out before the fixture is destroyed.
struct GameManagerFixture : ::testing::Test {
  LevelWorld world{{3}};
  CompletedProbe probe;
  void SetUp() override {
    probe.data = world.progress.levelsData.get();
    engine::LevelStatueCompleted::Subscribe(&probe);
    engine::LevelStatueFailed::Subscribe(&probe);
  }
  void TearDown() override {
    engine::LevelStatueCompleted::Unsubscribe(&probe);
    engine::LevelStatueFailed::Unsubscribe(&probe);
  }
  // Looked up on each call, because a Load replaces the manager and a kept reference would point
  // at the old one.
  GameManager& gm() { return *world.gameManager; }
};

TEST_F(GameManagerFixture, LoadingTheSceneResetsTheFlagsAndDefinesTheLevel) {
  world.Load();
  EXPECT_FALSE(GameManager::isStarted());
  EXPECT_FALSE(GameManager::isFinished());
  EXPECT_TRUE(LevelsManager::isLevelLoaded);
  ASSERT_NE(world.level(), nullptr);
  EXPECT_EQ(world.level()->levelsManager, world.levelsManager);
  EXPECT_EQ(world.level()->sceneContainer.gameManager, world.gameManager);
  EXPECT_TRUE(world.w.Logged("_levelData.idLevel: 0"));
  EXPECT_EQ(rt::Time::targetFrameRate(), 60);
  EXPECT_EQ(rt::Time::vSyncCount(), 0);
  EXPECT_TRUE(rt::services::VibrationSdk::isInitialized());
  world.w.Step();
  // Leaves the started and failed flags set on purpose, so the second Load has something to clear.
  world.gameManager->MakeStarted();
  world.gameManager->MakeFailed();
  ASSERT_TRUE(GameManager::isFinished());
  world.Load();  // the next level's manager starts clean
  EXPECT_FALSE(GameManager::isStarted());
  EXPECT_FALSE(GameManager::isFailed());
  EXPECT_FALSE(GameManager::isCompleted());
}

TEST_F(GameManagerFixture, StartReportsTheCountBeforeItGrowsAndFinishReportsTheGrownCount) {
  world.Load();
  world.w.Step();
  // The count is 1 here. The start event reports 1 and then raises it to 2, which is the number
  // the finish event carries.
  gm().MakeStarted();
  EXPECT_TRUE(GameManager::isStarted());
  EXPECT_TRUE(GameManager::isPlaying());
  EXPECT_TRUE(input::ControllerInputs::s_EnableInputs);
  world.w.StepSeconds(2.0);
  gm().MakeCompleted();

  auto starts = world.Events("level_start");
  auto finishes = world.Events("level_finish");
  ASSERT_EQ(starts.size(), 1u);
  ASSERT_EQ(finishes.size(), 1u);
  // The finish event must begin with the same eight keys in the same order, followed by its own
  // four.
  EXPECT_EQ(Keys(starts[0]),
            (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff",
                                      "level_loop", "level_random", "level_type", "game_mode"}));
  EXPECT_EQ(Keys(finishes[0]),
            (std::vector<std::string>{"level_number", "level_name", "level_count", "level_diff",
                                      "level_loop", "level_random", "level_type", "game_mode",
                                      "result", "time", "progress", "continue"}));
  const rt::Json& s = starts[0];
  EXPECT_EQ(s.find("level_number")->asInt(), 1);
  EXPECT_EQ(s.find("level_name")->asString(), "group0_1");
  EXPECT_EQ(s.find("level_count")->asInt(), 1);
  EXPECT_EQ(s.find("level_diff")->asString(), "easy");
  EXPECT_EQ(s.find("level_loop")->asInt(), 0);
  EXPECT_EQ(s.find("level_random")->asInt(), 0);
  EXPECT_EQ(s.find("level_type")->asString(), "standard");
  EXPECT_EQ(s.find("game_mode")->asString(), "classic");
  const rt::Json& f = finishes[0];
  // The win has already moved the player to level 2 by the time the test reads this, yet the
  // report keeps number 1.
  EXPECT_EQ(f.find("level_number")->asInt(), 1);  // the level just won
  EXPECT_EQ(f.find("level_name")->asString(), "group0_1");
  EXPECT_EQ(f.find("level_count")->asInt(), 2);
  EXPECT_EQ(f.find("result")->asString(), "win");
  // The time runs from MakeStarted to MakeCompleted, about the two seconds stepped; the margin
  // allows for a few frames.
  EXPECT_NEAR(f.find("time")->asDouble(), 2.0, 0.05);
  EXPECT_EQ(f.find("progress")->asString(), "100");
  EXPECT_EQ(f.find("continue")->asString(), "0");
  EXPECT_NEAR(GameManager::time(), 2.0f, 0.05f);
  EXPECT_TRUE(world.w.Logged("_time: "));
  EXPECT_TRUE(world.w.Logged(", _levelsData.playerLevel1"));

  // Each report is sent at once.
  int sends = 0;
  for (const rt::Json& e : rt::services::EventMetricsSdk::recorder().events())
    sends += e.contains("send") ? 1 : 0;
  // The recorder holds the send calls among the events, one for the start and one for the finish.
  // An empty buffer below confirms that nothing is waiting.
  EXPECT_EQ(sends, 2);
  EXPECT_EQ(rt::services::EventMetricsSdk::bufferedCount(), 0u);
}

TEST_F(GameManagerFixture, LevelLoopDividesThePlayerLevelByTheTotalLevels) {
  world.progress.settings->totalLevels = 7;
  // The player starts on level 1, so 14 wins lead to level 15. Whole-number division by 7 gives
  // loop 2.
  for (int i = 0; i < 14; ++i) world.progress.levelsData->OnWin();
  ASSERT_EQ(world.progress.levelsData->playerLevel(), 15);
  world.Load();
  gm().MakeStarted();
  EXPECT_EQ(world.Events("level_start")[0].find("level_loop")->asInt(), 2);
  EXPECT_EQ(world.Events("level_start")[0].find("level_random")->asInt(), 1);
  // With no total to divide by, the loop is reported as 0 and the division is avoided.
  world.progress.settings->totalLevels = 0;
  gm().MakeStarted();
  EXPECT_EQ(world.Events("level_start")[1].find("level_loop")->asInt(), 0);
}

TEST_F(GameManagerFixture, ASecondStartCountsAnotherAttempt) {
  world.Load();
  gm().MakeStarted();
  gm().MakeStarted();
  // Each start adds one: 1 becomes 2, then 3. The second event reports 2, the value before its own
  // increase.
  EXPECT_EQ(world.progress.levelsData->countLevels(), 3);
  EXPECT_EQ(world.Events("level_start")[1].find("level_count")->asInt(), 2);
}

TEST_F(GameManagerFixture, CompletedListenersSeeTheAdvancedCountersAndInputIsOff) {
  world.Load();
  gm().MakeStarted();
  gm().MakeCompleted();
  ASSERT_EQ(probe.completed.size(), 1u);
  // Player level 2 and level index 1: both had moved on from 1 and 0 when the listener ran.
  EXPECT_EQ(probe.completed[0], std::make_pair(2, 1));
  EXPECT_FALSE(probe.inputsAtCall);
  EXPECT_TRUE(GameManager::isCompleted());
  EXPECT_FALSE(GameManager::isPlaying());
}

// Runs the same sequence twice, once with a win first and once with a fail. Whatever end came
// first, three more end calls must leave flags, counters, events, time and listeners as they were.
TEST_F(GameManagerFixture, TheFirstEndWinsAndLaterEndsChangeNothing) {
  struct Case {
    bool winFirst;
  };
  for (Case c : {Case{true}, Case{false}}) {
    // Puts the progress back to its start, so the second round does not inherit the win of the
    // first.
    world.progress.levelsData->ResetData(0);
    probe.completed.clear();
    probe.failed = 0;
    world.Load();
    gm().MakeStarted();
    if (c.winFirst) {
      gm().MakeCompleted();
    } else {
      gm().MakeFailed();
    }
    // Taken after the first end, so these values already include its effects and any later
    // difference comes from the extra calls.
    int player = world.progress.levelsData->playerLevel();
    int index = world.progress.levelsData->savedIDLevel();
    size_t events = rt::services::EventMetricsSdk::recorder().events().size();
    float t = GameManager::time();
    gm().MakeFailed();
    gm().MakeCompleted();
    gm().MakeCompleted();
    EXPECT_EQ(GameManager::isCompleted(), c.winFirst);
    EXPECT_EQ(GameManager::isFailed(), !c.winFirst);
    EXPECT_EQ(world.progress.levelsData->playerLevel(), player);
    EXPECT_EQ(world.progress.levelsData->savedIDLevel(), index);
    EXPECT_EQ(rt::services::EventMetricsSdk::recorder().events().size(), events);
    EXPECT_EQ(GameManager::time(), t);
    EXPECT_EQ(probe.completed.size(), c.winFirst ? 1u : 0u);
    EXPECT_EQ(probe.failed, c.winFirst ? 0 : 1);
  }
}

TEST_F(GameManagerFixture, AFailTouchesNoCountersAndSendsNoMetrics) {
  world.Load();
  gm().MakeStarted();
  // Set by hand so that the check below depends on MakeFailed alone.
  input::ControllerInputs::s_EnableInputs = true;
  gm().MakeFailed();
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  EXPECT_EQ(world.Events("level_finish").size(), 0u);
  EXPECT_EQ(world.progress.levelsData->playerLevel(), 1);
  EXPECT_EQ(world.progress.levelsData->savedIDLevel(), 0);
  EXPECT_TRUE(world.w.Logged("LOOOST"));
  // Ending needs no start.
  world.Load();
  // No MakeStarted came after this Load, yet the level completes and the player moves from 1 to 2.
  gm().MakeCompleted();
  EXPECT_TRUE(GameManager::isCompleted());
  EXPECT_EQ(world.progress.levelsData->playerLevel(), 2);
}

TEST_F(GameManagerFixture, RemoteConfigUpdatesKeepTheFirstEnvironmentList) {
  world.Load();
  // 3 is just a value other than 0, so that the listener's reset to 0 can be seen.
  GameSettings::environmentContainerVariant = 3;
  rt::services::GameAnalyticsSdk::SimulateRemoteConfigsUpdated();
  EXPECT_EQ(GameSettings::environmentContainerVariant, 0);
  // A destroyed manager no longer listens.
  world.w.runtime->DestroyNow(world.gameManager->gameObject());
  GameSettings::environmentContainerVariant = 3;
  rt::services::GameAnalyticsSdk::SimulateRemoteConfigsUpdated();
  // The 3 survives, which shows that destroying the manager also removed its listener.
  EXPECT_EQ(GameSettings::environmentContainerVariant, 3);
  // The setting is static, so it is put back for the tests that follow.
  GameSettings::environmentContainerVariant = 0;
}

// ---- level loading -------------------------------------------------------------------------

TEST(LevelType, FollowsTheSettingsWithBossFirst) {
  // The rows cover the order of precedence: boss beats bomb, bomb beats bonus, and a level with no
  // flag is standard. For example, bomb and bonus together give bomb.
  struct Case {
    bool boss, bomb, bonus;
    LevelType type;
    const char* name;
  };
  const Case cases[] = {
      {false, false, false, LevelType::standard, "standard"},
      {true, false, false, LevelType::boss, "boss"},
      {true, true, false, LevelType::boss, "boss"},
      {true, true, true, LevelType::boss, "boss"},
      {false, true, true, LevelType::bomb, "bomb"},
      {false, false, true, LevelType::bonus, "bonus"},
  };
  for (const Case& c : cases) {
    main::level::Settings s;
    s.isBoss = c.boss;
    s.isBomb = c.bomb;
    s.isBonusLevel = c.bonus;
    EXPECT_EQ(LevelsManager::LevelToType(s), c.type);
    EXPECT_STREQ(main::level::ToString(c.type), c.name);
  }
}

struct LevelLoading : ::testing::Test {
  LevelWorld world{{3}};
};

TEST_F(LevelLoading, TheLevelIsPublishedWhileTheManagerIsCreated) {
  std::vector<main::level::Level*> loaded;
  // Subscribed before Load, because the level is announced during it and a later listener would
  // miss the call.
  int id =
      LevelsManager::onLevelLoaded.Subscribe([&](main::level::Level* l) { loaded.push_back(l); });
  world.recipe.settings.isBomb = true;
  world.recipe.settings.camerasNames = {"a", "b"};
  // Index 2 is the last of the three levels, so it is loaded as saved and the log names it
  // unchanged.
  world.progress.levelsData->SetIdLevel(2);
  world.Load();
  LevelsManager::onLevelLoaded.Unsubscribe(id);
  ASSERT_EQ(loaded.size(), 1u);
  EXPECT_EQ(loaded[0], world.level());
  EXPECT_EQ(world.level()->transform()->parent()->gameObject()->name(), "Levels");
  EXPECT_EQ(LevelsManager::gameLevel.type, LevelType::bomb);
  EXPECT_EQ(LevelsManager::gameLevel.levelSettings.camerasNames,
            (std::vector<std::string>{"a", "b"}));
  EXPECT_TRUE(world.w.Logged("_levelData.idLevel: 2"));
}

TEST_F(LevelLoading, EnvironmentScenesLoadAtTheEndOfTheFrameOrOfTheNextOne) {
  // Handles, not addresses: a new manager may reuse the freed one's memory.
  world.Load();
  rt::Ref<GameManager> first(world.gameManager);
  GameScenes::LoadMainScene("LevelScene");
  // Asking for the scene does not replace it yet: the old manager lives until the step finishes.
  EXPECT_TRUE(first);
  world.w.Step();
  EXPECT_FALSE(first);
  rt::Ref<GameManager> second(world.gameManager);
  ASSERT_TRUE(second);
  // With true the change comes one frame later, so the old manager outlives the first step and is
  // gone after the second.
  GameScenes::LoadScene("LevelScene", true);
  world.w.Step();
  EXPECT_TRUE(second);
  world.w.Step();
  EXPECT_FALSE(second);
  EXPECT_NE(world.gameManager, nullptr);
  EXPECT_TRUE(LevelsManager::isLevelLoaded);
}

TEST_F(LevelLoading, BadLevelsAreRefused) {
  world.Load();
  try {
    world.levelsManager->DefineCurrentLevel(nullptr);
    ADD_FAILURE();
  } catch (const rt::ArgumentNullException& e) {
    EXPECT_STREQ(e.what(), "The level is not exists");
  }
  // With three levels, 3 is the first index past the end and 2 the last valid one.
  EXPECT_THROW(world.levelsManager->GetLevel(3), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(world.levelsManager->GetLevel(-1), rt::ArgumentOutOfRangeException);
  EXPECT_EQ(world.levelsManager->GetLevel(2).name(), LevelWorld::TemplateName(2));
}

// Covers an index past the end, a negative one and a player who has run out of levels. The first
// two fall back to level 0, the third to a random pick. In each case the chosen index is saved, so
// the fallback happens only once.
TEST_F(LevelLoading, ASavedLevelOutsideTheEnvironmentLoadsItsFirstLevelOrARandomPick) {
  auto& data = *world.progress.levelsData;
  // Which template each load builds.
  std::vector<int> built;
  for (int i = 0; i < 3; ++i)
    rt::Prefabs::Register(LevelWorld::TemplateName(i), [&, i](rt::Transform* parent) {
      // i is captured by value, since the loop is over when a load runs this; built is shared, so
      // the test can see the order of builds.
      built.push_back(i);
      return rt::GameObject::Create("Level", parent)
          ->AddComponent<main::level::Level>()
          ->gameObject();
    });
  struct Case {
    int saved;
    bool random;
  };
  // Random picks start at index 1, so with three levels only 1 or 2 can come up.
  world.progress.settings->startRandomLevel = 1;
  for (Case c : {Case{7, false}, Case{-1, false}, Case{3, true}}) {
    SCOPED_TRACE(c.saved);
    world.w.log.clear();
    built.clear();
    while (c.random && !data.randomLevels()) data.OnWin();  // past the last level
    // The saved place is set after the wins, because each win moves the level index itself.
    data.SetIdEnvironment(0);
    data.SetIdLevel(c.saved);
    // Read after the wins and before the load, so that only a change made by the load would show.
    const int playerLevel = data.playerLevel();
    world.Load();
    ASSERT_TRUE(LevelsManager::isLevelLoaded);
    const int loaded = data.savedIDLevel();
    // Random picks start at the settings' first random level.
    EXPECT_TRUE(c.random ? loaded >= 1 && loaded < 3 : loaded == 0) << loaded;
    // Exactly one template was built, and it is the one whose index was saved.
    EXPECT_EQ(built, std::vector<int>{loaded});
    EXPECT_EQ(world.w.CountLogged("LevelsData0: saved level " + std::to_string(c.saved) +
                                  " is outside this environment's levels 0 to 2; level " +
                                  std::to_string(loaded) + " is loaded instead"),
              1);
    // The rest of the progress is as it was, and the next load is clean.
    EXPECT_EQ(data.playerLevel(), playerLevel);
    EXPECT_EQ(data.savedIDEnvironment(), 0);
    EXPECT_EQ(data.randomLevels(), c.random);
    world.w.log.clear();
    world.Load();
    EXPECT_FALSE(world.w.Logged("is outside this environment")) << "said once";
    EXPECT_TRUE(world.w.Logged("_levelData.idLevel: " + std::to_string(loaded)));
    // The second load builds the same level, even after a random pick, because the saved index is
    // now valid.
    EXPECT_EQ(built, (std::vector<int>{loaded, loaded}));
  }
}

TEST_F(LevelLoading, TestingModeUsesALevelPlacedInTheScene) {
  world.progress.settings->isTestingMode = true;
  main::level::Level* placed = nullptr;
  world.w.runtime->RegisterScene("Placed", [&](rt::Scene&) {
    placed = rt::GameObject::Create("Hand placed")->AddComponent<main::level::Level>();
    auto* lm = rt::GameObject::Create("LevelsManager")->AddComponent<LevelsManager>();
    lm->_settings = world.progress.settings;
    lm->_levelData = world.progress.levelsData;
    lm->_levels = {rt::Prefab(LevelWorld::TemplateName(0))};
  });
  world.w.runtime->LoadSceneNow("Placed");
  EXPECT_EQ(world.level(), placed);
  // Template 0 is listed for the manager but not built, so the placed level is the only one in the
  // scene.
  EXPECT_EQ(rt::FindObjectsOfType<main::level::Level>().size(), 1u);
  // Becomes false once the placed level is destroyed, which a plain pointer could not tell.
  rt::Ref<main::level::Level> placedRef(placed);
  world.w.runtime->LoadSceneNow("LevelScene");  // nothing placed: the template is made
  EXPECT_FALSE(placedRef);
  ASSERT_NE(world.level(), nullptr);
  EXPECT_NE(world.level()->gameObject()->name(), "Hand placed");
}

TEST_F(LevelLoading, DestroyingTheManagerUnloadsTheLevelAndItsListeners) {
  world.Load();
  // Takes effect at once, so the flag can be read without stepping a frame.
  world.w.runtime->DestroyNow(world.levelsManager->gameObject());
  EXPECT_FALSE(LevelsManager::isLevelLoaded);
  // A completed level no longer reaches the destroyed manager.
  world.recipe.settings.isBonusLevel = true;
  world.gameManager->MakeCompleted();
  EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), 0);
}

// The counter is stored and carries over from row to row, so the expected values are running
// totals: 1 after the bonus win, unchanged by a normal win and a bonus fail, then 2. The order of
// the rows matters.
TEST_F(LevelLoading, BonusCounterGrowsOnlyOnBonusWins) {
  struct Case {
    bool bonus;
    bool win;
    int expected;
  };
  const Case cases[] = {{true, true, 1}, {false, true, 1}, {true, false, 1}, {true, true, 2}};
  for (const Case& c : cases) {
    world.recipe.settings.isBonusLevel = c.bonus;
    world.Load();
    world.gameManager->MakeStarted();
    if (c.win) {
      world.gameManager->MakeCompleted();
    } else {
      world.gameManager->MakeFailed();
    }
    EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), c.expected);
  }
}

TEST_F(LevelLoading, AdvertsStayAllowedOnceALevelAllowsThem) {
  // Level 1 is ignored, so adverts stay off there, and level 2 turns them on. Level 3 is on the
  // list too, but the flag is not taken back once it has been set.
  world.ads.levelsIgnored = {1, 3};
  world.ads.adsEverySeconds = rt::AnimationCurve({rt::Keyframe(1, 60), rt::Keyframe(10, 30)});
  struct Case {
    int playerLevel;
    bool allowed;
  };
  // Each level is its own scene; its first frame decides.
  for (Case c : {Case{1, false}, Case{2, true}, Case{3, true}}) {
    while (world.progress.levelsData->playerLevel() < c.playerLevel)
      world.progress.levelsData->OnWin();
    // Remembers the flag from the level before, to show that loading alone does not change it.
    bool before = LevelsManager::allowADSOnLevel;
    world.Load();
    EXPECT_EQ(LevelsManager::allowADSOnLevel, before) << "decided only on the first frame";
    world.w.Step();
    EXPECT_EQ(LevelsManager::allowADSOnLevel, c.allowed) << "level " << c.playerLevel;
  }
  // The interval follows the curve at the current player level, 3, which lies between the keys at
  // 1 and 10.
  EXPECT_FLOAT_EQ(apps::ADSManager::showInterstitialEvery(), world.ads.adsEverySeconds.Evaluate(3));
}

// ---- counting and winning ------------------------------------------------------------------

struct Winning : ::testing::Test {
  LevelWorld world{{3}};
  int wins = 0;
  int winId = 0;
  void SetUp() override {
    winId = main::level::Level::onWin.Subscribe([this] {
      ++wins;
      EXPECT_FALSE(GameManager::isCompleted());  // raised before the win
    });
  }
  void TearDown() override { main::level::Level::onWin.Unsubscribe(winId); }
  // Leaves out the hostages, which are among the figures but are not targets.
  std::vector<character::Enemy*> Hostiles() {
    std::vector<character::Enemy*> out;
    for (auto* e : world.figures())
      if (e->badGuy()) out.push_back(e);
    return out;
  }
};

TEST_F(Winning, EveryHostileCountsAndTheLastOneWinsAfterThreeQuartersOfASecond) {
  world.recipe.hostiles = 3;
  world.recipe.hostages = 1;
  world.Load();
  world.gameManager->MakeStarted();
  world.w.Step();
  // The hostage is not counted: four figures, three targets.
  EXPECT_EQ(world.level()->Enemys().size(), 3u);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 3);
  auto hostiles = Hostiles();
  std::vector<int> alive;
  int hits = 0;
  int hitId = EnemyCounter::onHitTarget().Subscribe([&](character::Dummy*) { ++hits; });
  for (auto* e : hostiles) {
    // One hit brings a figure down, so the count falls by one each time: 2, 1, 0.
    e->MakeAttack({0, 0, 10});
    alive.push_back(EnemyCounter::enemyAlive());
  }
  EXPECT_EQ(alive, (std::vector<int>{2, 1, 0}));
  // A fourth target cannot be counted and raises nothing.
  EXPECT_THROW(EnemyCounter::InvokeOnHitTarget(nullptr), rt::InvalidOperationException);
  // The refused call reached no listener, so the number of hits stays at three.
  EXPECT_EQ(hits, 3);
  EXPECT_EQ(EnemyCounter::enemyAlive(), 0);
  EnemyCounter::onHitTarget().Unsubscribe(hitId);

  // The win comes 0.75 seconds after the last hit: not yet at 0.7, done at 0.8.
  world.w.StepSeconds(0.7);
  EXPECT_FALSE(GameManager::isCompleted());
  EXPECT_EQ(wins, 0);
  world.w.StepSeconds(0.1);
  EXPECT_TRUE(GameManager::isCompleted());
  EXPECT_EQ(wins, 1);
  // A longer wait shows that the win is raised once and does not repeat.
  world.w.StepSeconds(2);
  EXPECT_EQ(wins, 1);
  EXPECT_EQ(world.progress.levelsData->playerLevel(), 2);
}

TEST_F(Winning, BonusLevelsWaitLongerAndSlowMotionStretchesTheWait) {
  world.recipe.settings.isBonusLevel = true;
  world.Load();
  world.w.Step();
  // StepSeconds counts real time, so at half speed the 1.75 second wait of a bonus level takes 3.5
  // seconds. The checks fall on either side, at 3.4 and 3.6.
  rt::Time::SetTimeScale(0.5f);
  Hostiles()[0]->MakeAttack({});
  world.w.StepSeconds(3.4);  // 1.7 s of game time
  EXPECT_FALSE(GameManager::isCompleted());
  world.w.StepSeconds(0.2);
  EXPECT_TRUE(GameManager::isCompleted());
  // The scale is static and would slow down later tests.
  rt::Time::SetTimeScale(1);
}

// The bonus flag is set in each row, and only the row without bomb or boss behaves as a bonus
// level: a wait of 1.75 seconds and one counted win. The other two keep the normal 0.75 seconds
// and count nothing.
TEST_F(Winning, ABonusFlagOnABombOrBossLevelNeitherDelaysNorCountsAsABonusWin) {
  struct Case {
    bool bomb, boss;
    float delay;
    int counted;
  };
  for (Case c :
       {Case{false, false, 1.75f, 1}, Case{true, false, 0.75f, 0}, Case{false, true, 0.75f, 0}}) {
    SCOPED_TRACE(c.bomb ? "bomb" : c.boss ? "boss" : "bonus only");
    // Clears the stored counter, so each row counts from 0 and not from the row before.
    rt::PlayerPrefs::DeleteAll();
    world.recipe.settings.isBonusLevel = true;
    world.recipe.settings.isBomb = c.bomb;
    world.recipe.settings.isBoss = c.boss;
    world.Load();
    world.gameManager->MakeStarted();
    world.w.Step();
    EXPECT_EQ(LevelsManager::IsBonusLevel(LevelsManager::gameLevel.levelSettings), c.counted == 1);
    EnemyCounter::InvokeOnHitTarget(nullptr);  // the one target is down
    // Stops 0.05 seconds before the expected moment; the next step ends 0.05 seconds after it.
    // Both a win that is too early and one that is too late are caught.
    world.w.StepSeconds(c.delay - 0.05);
    EXPECT_FALSE(GameManager::isCompleted());
    world.w.StepSeconds(0.1);
    EXPECT_TRUE(GameManager::isCompleted());
    EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), c.counted);
  }
}

TEST_F(Winning, ABossLevelExpectsOneTargetWhateverItHolds) {
  world.recipe.hostiles = 3;
  world.recipe.settings.isBoss = true;
  world.Load();
  world.w.Step();
  // The level still lists its three hostiles, but the counter expects one target, so a single
  // report is enough to win.
  EXPECT_EQ(EnemyCounter::totalEnemys(), 1);
  EXPECT_EQ(world.level()->Enemys().size(), 3u);
  EnemyCounter::InvokeOnHitTarget(nullptr);  // the boss's health ran out
  EXPECT_EQ(EnemyCounter::enemyAlive(), 0);
  world.w.StepSeconds(0.8);
  EXPECT_TRUE(GameManager::isCompleted());
}

TEST_F(Winning, HittingAHostageLosesTheLevel) {
  world.recipe.hostiles = 2;
  world.recipe.hostages = 1;
  world.Load();
  world.gameManager->MakeStarted();
  world.w.Step();
  world.hostage()->MakeAttack({});
  // The hit fails the level at once, with no wait like the one before a win.
  EXPECT_TRUE(GameManager::isFailed());
  EXPECT_EQ(EnemyCounter::enemyAlive(), 2);  // a hostage is not a target
  // Knocking the rest down afterwards wins nothing.
  for (auto* e : Hostiles()) e->MakeAttack({});
  // Longer than the 0.75 second wait, so a win started by the last hostile would have arrived by
  // now.
  world.w.StepSeconds(1);
  EXPECT_FALSE(GameManager::isCompleted());
  EXPECT_EQ(world.progress.levelsData->playerLevel(), 1);
}

TEST_F(Winning, AHitOnADisabledLevelStartsNoWin) {
  world.Load();
  world.w.Step();
  world.level()->gameObject()->SetActive(false);
  // The level holds one target, so this hit would normally start the win. The second stepped below
  // leaves room for the usual wait.
  EnemyCounter::InvokeOnHitTarget(nullptr);
  world.w.StepSeconds(1);
  EXPECT_FALSE(GameManager::isCompleted());
}

TEST_F(Winning, ZoomCancelZoomsOutAndDisarmsThePlayer) {
  world.Load();
  auto* player = rt::GameObject::Create("Player")->AddComponent<MainCharacter>();
  // Set by hand, because CameraZoomCancel acts on this player and the test creates its own.
  world.level()->_mainCharacter = player;
  std::vector<bool> zooms;
  int id = MainGameplayDelegats::onZoom.Subscribe([&](bool z) { zooms.push_back(z); });
  world.level()->CameraZoomCancel();
  // Removed before the next call, so the true sent there must not appear in zooms.
  MainGameplayDelegats::onZoom.Unsubscribe(id);
  MainGameplayDelegats::InvokeOnZoom(true);  // nobody listens: nothing happens
  EXPECT_EQ(zooms, (std::vector<bool>{false}));
  EXPECT_FALSE(player->_canShoot);
  EXPECT_TRUE(player->isCanceledByButton);
}

// ---- the fail zone -------------------------------------------------------------------------

// Counts what enters the trigger on its object.
struct TriggerCount : rt::Component {
  int entered = 0;
  void OnTriggerEnter(rt::Collider*) override { ++entered; }
};

// Places the fail zone behind the figures and starts the level before each test. The box of 20 by
// 4 by 2 around (0, 1, -5) covers x -10 to 10, y -1 to 3 and z -6 to -4, so a figure moved to z -5
// stands inside it.
struct FailZone : ::testing::Test {
  LevelWorld world{{3}};
  LevelFailedTrigger* zone = nullptr;
  void SetUp() override {
    world.recipe.hostiles = 1;
    world.recipe.hostages = 1;
    world.Load();
    auto* go = rt::GameObject::Create("FailZone");
    go->transform()->SetPosition({0, 1, -5});
    go->AddComponent<rt::BoxCollider>()->SetSize({20, 4, 2});
    go->GetComponent<rt::BoxCollider>()->SetIsTrigger(true);
    zone = go->AddComponent<LevelFailedTrigger>();
    world.gameManager->MakeStarted();
    world.w.Step();
  }
  // The collider sits on the child named "Body", not on the figure's root.
  rt::Collider* BodyOf(character::Enemy* e) {
    return e->transform()->Find("Body")->gameObject()->GetComponent<rt::Collider>();
  }
  // Walks the figure into the zone and lets physics report it.
  void WalkIn(character::Enemy* e) {
    // Keeps the figure's own x and changes only height and depth; three steps give physics time to
    // notice the overlap.
    e->transform()->SetPosition({e->transform()->position().x, 0, -5});
    world.w.Step(3);
  }
};

TEST_F(FailZone, ALiveHostageWalkingInLosesTheLevel) {
  WalkIn(world.hostage());
  EXPECT_TRUE(GameManager::isFailed());
}

TEST_F(FailZone, ALiveEnemyWalkingInLosesTheLevel) {
  character::Enemy* enemy = nullptr;
  // The recipe has a single hostile, so the loop can find no other.
  for (auto* e : world.figures())
    if (e->badGuy()) enemy = e;
  WalkIn(enemy);
  EXPECT_TRUE(GameManager::isFailed());
}

// Each case lacks one thing the zone requires: a living figure, a link from the collider to it, or
// layer 6. The last step supplies all three and must fail the level, which shows that the earlier
// silence was not caused by the setup.
TEST_F(FailZone, DeadBodiesAndOtherObjectsAreIgnored) {
  character::Enemy* hostage = world.hostage();
  // Knock it down while no level is published, so that the hit itself loses nothing.
  main::level::GameLevel published = LevelsManager::gameLevel;
  LevelsManager::gameLevel = {};
  hostage->MakeAttack({});
  // Put back before the zone is tried; otherwise the missing level, not the dead body, could
  // explain why nothing fails.
  LevelsManager::gameLevel = published;
  ASSERT_TRUE(hostage->isDead());
  ASSERT_FALSE(GameManager::isFailed());
  auto* seen = zone->gameObject()->AddComponent<TriggerCount>();
  // The dead body lands in the zone.
  rt::Transform* body = hostage->transform()->Find("Body");
  // Moves only the body and leaves the figure's root where it was.
  body->SetPosition({0, 1, -5});
  world.w.Step(3);
  EXPECT_GT(seen->entered, 0);
  EXPECT_FALSE(GameManager::isFailed());

  // A layer-6 object without a body-part link, and a linked part on another layer.
  auto* stray = rt::GameObject::Create("Stray");
  stray->SetLayer(6);
  stray->AddComponent<rt::BoxCollider>();
  // Called directly from here on, so the outcome depends on the handler's own checks and not on
  // physics.
  zone->OnTriggerEnter(stray->GetComponent<rt::Collider>());
  auto* live = rt::GameObject::Create("LiveFigure");
  auto* liveEnemy = live->AddComponent<character::Enemy>();
  auto* part = rt::GameObject::Create("Arm", live->transform());
  part->SetLayer(0);
  part->AddComponent<rt::BoxCollider>();
  // Links the arm to its living figure, so the layer is the only condition still unmet.
  part->AddComponent<EnemyInteraction>()->_enemy = liveEnemy;
  zone->OnTriggerEnter(part->GetComponent<rt::Collider>());
  // A missing collider is ignored like the others and must not throw.
  zone->OnTriggerEnter(nullptr);
  EXPECT_FALSE(GameManager::isFailed());
  // The only change to the arm, so the fail that follows is due to the layer alone.
  part->SetLayer(6);
  zone->OnTriggerEnter(part->GetComponent<rt::Collider>());
  EXPECT_TRUE(GameManager::isFailed());
}

}  // namespace
}  // namespace ragshot
