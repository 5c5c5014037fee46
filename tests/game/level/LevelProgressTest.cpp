/*
 * Checks how progress is kept and moved: wins walk the saved place through the configured
 * environments, then switch to random picks, while keys and claims live beside it in GameData. The
 * numbers given to Progress are the level counts of its environments, so {3, 2} means two
 * environments with five levels in total. Saving is proved by building a second object on the same
 * slot within one TestWorld and reading the values back. The expected places rely on a slot that
 * starts empty, at player level 1 and place (0, 0).
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "game/level/LevelWorld.h"
#include "game/main/IKeyAmountUpdated.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Random.h"
#include "runtime/render/DevConsole.h"
#include "runtime/storage/PlayerPrefs.h"

namespace ragshot {
namespace {

using main::level::LevelsData;
using test::Progress;
using test::TestWorld;

// The environment comes first, so (1, 0) is the first level of the second environment. It reads
// the saved place, which testing mode does not override, unlike GetIDLevel and GetIDEnvironment.
std::pair<int, int> Position(const LevelsData& d) {
  return {d.savedIDEnvironment(), d.savedIDLevel()};
}

TEST(LevelProgress, FirstLaunchStartsAtTheBeginning) {
  TestWorld w;
  Progress p({3, 2});
  EXPECT_EQ(p.levelsData->playerLevel(), 1);
  EXPECT_EQ(p.levelsData->countLevels(), 1);
  EXPECT_EQ(Position(*p.levelsData), std::make_pair(0, 0));
  EXPECT_FALSE(p.levelsData->randomLevels());
  EXPECT_FALSE(p.gameData->hasClaim());
  EXPECT_EQ(p.gameData->totalKeys(), 0);
  EXPECT_EQ(p.levelsData->GetFileName(), "LevelsData0");
  EXPECT_EQ(p.settings->totalLevels, 5);
}

TEST(LevelProgress, WinsWalkThroughEveryEnvironmentThenTurnRandomForGood) {
  TestWorld w;
  Progress p({3, 2});
  p.settings->startRandomLevel = 0;
  LevelsData& d = *p.levelsData;
  // From (0, 0), two wins use up the three levels of environment 0, the third enters environment 1
  // and the fourth reaches its last level. The fifth win finds no further level and turns random.
  const std::vector<std::pair<int, int>> expected = {{0, 1}, {0, 2}, {1, 0}, {1, 1}};
  for (const auto& pos : expected) {
    d.OnWin();
    EXPECT_EQ(Position(d), pos);
    EXPECT_FALSE(d.randomLevels());
  }
  // Of these four wins only the third changes environment, and the message is expected once as
  // well.
  EXPECT_EQ(w.CountLogged("totalEnvironments <= _data.idEnvironment - 1: false"), 1);
  d.OnWin();
  EXPECT_TRUE(d.randomLevels());
  EXPECT_EQ(d.playerLevel(), 6);
  for (int i = 0; i < 20; ++i) {
    d.OnWin();
    EXPECT_TRUE(d.randomLevels());
    EXPECT_GE(d.savedIDEnvironment(), 0);
    EXPECT_LT(d.savedIDEnvironment(), 2);
  }
  // The player level keeps counting in random mode: 1 at the start, 5 wins through the list and 20
  // random ones give 26.
  EXPECT_EQ(d.playerLevel(), 26);

  // Everything was saved: the same slot read again sees the same place.
  Progress again({3, 2});
  EXPECT_EQ(again.levelsData->playerLevel(), 26);
  EXPECT_TRUE(again.levelsData->randomLevels());
  EXPECT_EQ(Position(*again.levelsData), Position(d));
}

TEST(LevelProgress, StartsCountAttemptsAndLeaveThePlaceAlone) {
  TestWorld w;
  Progress p({3});
  p.levelsData->OnStart();
  p.levelsData->OnStart();
  EXPECT_EQ(p.levelsData->countLevels(), 3);
  EXPECT_EQ(p.levelsData->playerLevel(), 1);
  EXPECT_EQ(Position(*p.levelsData), std::make_pair(0, 0));
}

TEST(LevelProgress, RandomLevelRangesNeverRepeatTheLastOrGoBelowTheStart) {
  TestWorld w;
  Progress p({10});
  p.settings->startRandomLevel = 2;
  LevelsData& d = *p.levelsData;
  struct Case {
    int last;
    std::set<int> allowed;
  };
  // With ten levels and a start of 2, a last level of 5 leaves 2 to 4 below it and 6 to 9 above. A
  // last level of 9 leaves nothing above, so just the lower range remains.
  const std::vector<Case> cases = {
      {5, {2, 3, 4, 6, 7, 8, 9}},
      {9, {2, 3, 4, 5, 6, 7, 8}},
      {1, {3, 4, 5, 6, 7, 8, 9}},  // 2 is out: the start is not below the last
      {2, {3, 4, 5, 6, 7, 8, 9}},
  };
  for (const Case& c : cases) {
    std::set<int> seen;
    // The assertion rejects a pick outside the set, and the comparison after the loop demands that
    // each allowed level was drawn. With 2000 draws a missing level is practically impossible by
    // chance.
    for (int i = 0; i < 2000; ++i) {
      int pick = d.GetRandomLevelID(10, c.last);
      ASSERT_TRUE(c.allowed.count(pick)) << "last " << c.last << " picked " << pick;
      seen.insert(pick);
    }
    EXPECT_EQ(seen, c.allowed) << "last " << c.last;
  }
  // The two ranges around the last level are chosen half the time each, whatever their sizes.
  int low = 0;
  const int n = 4000;
  // The tolerance tells the two rules apart: an even pick over all seven levels would put 3/7,
  // about 0.43, below the last one, which is outside 0.46 to 0.54.
  for (int i = 0; i < n; ++i) low += d.GetRandomLevelID(10, 5) < 5 ? 1 : 0;
  EXPECT_NEAR(static_cast<double>(low) / n, 0.5, 0.04);
  // With one level or none there is nothing to choose, so the result is 0 even though the random
  // start is 2.
  EXPECT_EQ(d.GetRandomLevelID(1, 0), 0);
  EXPECT_EQ(d.GetRandomLevelID(0, 0), 0);
}

TEST(LevelProgress, ClaimScheduleGrantsOnMultiplesAndSpecialCases) {
  // Grants on multiples of 3 and also on level 2, so 6 and 9 pass by the first rule, 2 by the
  // second, and 7 by neither.
  GameSettings::ClaimSetting claims{3, {2}};
  const std::map<int, bool> expected = {{1, false}, {2, true}, {3, true},  {4, false},
                                        {5, false}, {6, true}, {7, false}, {9, true}};
  for (auto [level, grant] : expected) EXPECT_EQ(claims.AllowProvideClaim(level), grant) << level;
  // With `every` 0 only the special cases grant.
  GameSettings::ClaimSetting never{0, {4}};
  EXPECT_FALSE(never.AllowProvideClaim(3));
  EXPECT_TRUE(never.AllowProvideClaim(4));
}

TEST(LevelProgress, WinningAScheduledLevelGrantsTheClaim) {
  TestWorld w;
  Progress p({10});
  p.settings->claimSettings = {3, {2}};
  std::vector<int> granted;
  for (int level = 1; level <= 9; ++level) {
    // The claim stays set until it is removed. Without this line the one granted at level 2 would
    // still be there after each later win, and levels 4 and 5 would be listed too.
    p.gameData->RemoveClaim();
    p.levelsData->OnWin();  // wins the level numbered `level`
    if (p.gameData->hasClaim()) granted.push_back(level);
  }
  EXPECT_EQ(granted, (std::vector<int>{2, 3, 6, 9}));
}

TEST(LevelProgress, RandomIndexBeyondASmallerEnvironmentIsKeptInsideIt) {
  TestWorld w(7);
  Progress p({10, 3});
  p.settings->startRandomLevel = 1;
  LevelsData& d = *p.levelsData;
  while (!d.randomLevels()) d.OnWin();
  // An index that fits the ten-level environment, such as 7, does not exist in the three-level
  // one, whose last index is 2. Each such correction logs a line, and these are counted.
  int fixes = 0;
  for (int i = 0; i < 200; ++i) {
    // The log grows over the whole test, so the difference around one win shows how many
    // corrections that win made.
    int before = w.CountLogged("is beyond environment");
    d.OnWin();
    int env = d.savedIDEnvironment();
    ASSERT_LT(d.savedIDLevel(), p.settings->GetEnvironment(env).totalLevels)
        << "environment " << env << " level " << d.savedIDLevel();
    ASSERT_GE(d.savedIDLevel(), 0);
    int logged = w.CountLogged("is beyond environment") - before;
    ASSERT_LE(logged, 1);
    fixes += logged;
  }
  // Without at least one correction the loop would have passed without meeting the case it is for.
  EXPECT_GT(fixes, 0);
  // Shipped environments differ in size, so this is ordinary play: nothing to warn about.
  for (const auto& [level, line] : w.log) EXPECT_EQ(level, rt::LogLevel::Info) << line;
}

TEST(LevelProgress, TestingModeChoosesTheLevelButWinsMoveTheSavedPlace) {
  TestWorld w;
  Progress p({3, 4});
  p.settings->isTestingMode = true;
  p.settings->indexTextEnvironmont = 1;
  p.settings->indexTestLevel = 2;
  EXPECT_EQ(p.levelsData->GetIDLevel(), 2);
  EXPECT_EQ(p.levelsData->GetIDEnvironment(), 1);
  // Indices count from 0 but level names count from 1, so environment 1 and level 2 give group1_3.
  EXPECT_EQ(p.settings->GetCurrentLevelName(), "group1_3");
  p.levelsData->OnWin();
  EXPECT_EQ(Position(*p.levelsData), std::make_pair(0, 1));
  EXPECT_EQ(p.levelsData->GetIDLevel(), 2);

  // The saved place moves through its own environment's levels, not the tested one's: from the
  // last level of the first environment the next is the second environment's first.
  p.levelsData->OnWin();
  // This win starts from (0, 2). Had the limit come from the tested environment with its four
  // levels, the result would be (0, 3) instead of (1, 0).
  p.levelsData->OnWin();
  EXPECT_EQ(Position(*p.levelsData), std::make_pair(1, 0));
  // Now the tested environment is the smaller one. Three wins must still reach (1, 3), an index
  // that its three levels do not have.
  p.settings->indexTextEnvironmont = 0;
  for (int i = 0; i < 3; ++i) p.levelsData->OnWin();
  EXPECT_EQ(Position(*p.levelsData), std::make_pair(1, 3));
  EXPECT_FALSE(p.levelsData->randomLevels());
}

TEST(LevelProgress, ASavedEnvironmentOutsideTheListLoadsTheFirstOne) {
  // 2 is the first index past the two environments, 9 lies far beyond them and -1 lies below.
  for (int saved : {2, 9, -1}) {
    SCOPED_TRACE(saved);
    TestWorld w;
    // The console is shared by the whole process, so each round empties it at both ends to keep
    // one round's variables out of the next.
    rt::DevConsole::Reset();
    Progress p({3, 2});
    p.levelsData->SetIdEnvironment(saved);
    p.levelsData->SetIdLevel(1);
    Progress next({3, 2});
    next.levelsData->Awake();
    // Only the environment is replaced; the saved level index 1 is kept.
    EXPECT_EQ(Position(*next.levelsData), std::make_pair(0, 1));
    EXPECT_EQ(next.settings->environmenet().sceneName, "Env0");
    EXPECT_EQ(w.CountLogged("LevelsData0: saved environment " + std::to_string(saved) +
                            " is outside the environments 0 to 1; environment 0 is loaded "
                            "instead"),
              1);
    // Saved: the next start is clean.
    Progress after({3, 2});
    after.levelsData->Awake();
    EXPECT_EQ(w.CountLogged("saved environment"), 1);
    rt::DevConsole::Reset();
  }
}

TEST(LevelProgress, EnvironmentLookupAndNames) {
  TestWorld w;
  Progress p({3, 2});
  EXPECT_EQ(p.settings->totalEnvironments(), 2);
  EXPECT_EQ(p.settings->GetEnvironment(1).groupName, "group1");
  // Both values lie just outside the valid 0 and 1. The exception is caught by hand to compare its
  // text, and ADD_FAILURE, unlike FAIL, lets the loop go on to the second value.
  for (int bad : {-1, 2}) {
    try {
      p.settings->GetEnvironment(bad);
      ADD_FAILURE() << bad;
    } catch (const rt::ArgumentOutOfRangeException& e) {
      EXPECT_STREQ(e.what(), "idEnvironment is out of range!.");
    }
  }
  // Environment 0 has just three levels, yet index 4 gets a name: the level is not checked against
  // the environment's size here.
  EXPECT_EQ(p.settings->GetLevelName(0, 4), "group0_5");
  p.levelsData->SetIdEnvironment(1);
  p.levelsData->SetIdLevel(1);
  EXPECT_EQ(p.settings->GetCurrentLevelName(), "group1_2");
  // Comparing addresses proves that both calls return the same stored environment and not equal
  // copies.
  EXPECT_EQ(&p.settings->environmenet(), &p.settings->GetEnvironment(1));
}

TEST(LevelProgress, RemoteConfigAlwaysLeavesTheFirstEnvironmentList) {
  GameSettings settings;
  GameSettings::environmentContainerVariant = 1;
  settings.OnRemoteConfigsUpdatedEvent();
  EXPECT_EQ(GameSettings::environmentContainerVariant, 0);
  // The first call has already set the static variant to 0, so it must be moved to 1 again for
  // Awake's own reset to show.
  GameSettings::environmentContainerVariant = 1;
  settings.Awake();
  EXPECT_EQ(GameSettings::environmentContainerVariant, 0);
}

// Keeps each notified amount in order, so a notification that repeats the previous amount shows up
// too.
struct KeyLog : main::IKeyAmountUpdated {
  std::vector<int> amounts;
  void KeyAmountUpdated(int amount) override { amounts.push_back(amount); }
};

TEST(GameDataKeys, KeysStayWithinZeroToThreeAndEveryChangeNotifies) {
  TestWorld w;
  main::GameData data(4);
  KeyLog log;
  data.Subscribe(&log);
  data.AddKey();
  data.AddKey();
  data.AddKey();
  data.AddKey();  // already 3
  data.SetKeys(7);
  data.SetKeys(-1);
  data.SetKeys(2);
  data.RemoveTripleKeys();
  // The three 3s are the third AddKey, the fourth one held at the limit, and SetKeys(7) cut down
  // to 3. RemoveTripleKeys ends at 0 although just two keys were left.
  EXPECT_EQ(log.amounts, (std::vector<int>{1, 2, 3, 3, 3, 0, 2, 0}));
  data.SetKeys(7);
  EXPECT_EQ(main::GameData(4).totalKeys(), 3);  // saved, clamped
  data.Unsubscribe(&log);
  data.AddKey();
  // Eight notifications from above plus the one from the second SetKeys(7) make nine; the AddKey
  // after Unsubscribe adds none.
  EXPECT_EQ(log.amounts.size(), 9u);
}

TEST(GameDataKeys, FlagsAreSavedAndResetClearsTheBonusCounters) {
  TestWorld w;
  main::GameData data(1);
  data.GiveClaimImmediately();
  data.GiveRewardedImmediately();
  // A new GameData on slot 1 reads the stored flag, so the grant was saved without a separate save
  // call.
  EXPECT_TRUE(main::GameData(1).hasClaim());
  EXPECT_TRUE(main::GameData(1).hasRewarded());
  data.RemoveClaim();
  EXPECT_FALSE(main::GameData(1).hasClaim());
  rt::PlayerPrefs::SetInt("BonusLevelCompleted", 4);
  rt::PlayerPrefs::SetInt("IsIndependencyRewarded", 1);
  data.ResetData(1);
  // The default of -1 tells a counter stored as 0 from one whose key was merely deleted.
  EXPECT_EQ(rt::PlayerPrefs::GetInt("BonusLevelCompleted", -1), 0);
  EXPECT_EQ(rt::PlayerPrefs::GetInt("IsIndependencyRewarded", -1), 0);
}

}  // namespace
}  // namespace ragshot
