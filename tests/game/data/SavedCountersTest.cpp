/*
 * Plants bad counters in save files, opens the objects that own them and checks what they read
 * back. A value outside its range must come back clamped with a line in the log, and additions
 * must stop at the largest int. A value has to be planted before its owner is created, as each
 * test does. The AssetReader tests work without save files: they parse or build small JSON objects
 * and expect DataFileException for numbers or names that are not acceptable, and the plain value
 * otherwise.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/data/AssetReader.h"
#include "game/data/FieldKey.h"
#include "game/engine/CoinsData.h"
#include "game/level/LevelWorld.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionsManager.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Json.h"
#include "runtime/storage/SaveFile.h"

namespace ragshot {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();

// Puts a value in a save file as an edited or stale save would hold it.
void Plant(const std::string& file, const std::string& key, int value) {
  rt::SaveFile::Save(key, value, data::FieldKey<int>::FilePath(file));
  // Without this, the next read could be answered from memory and the planted file would go
  // untested.
  rt::SaveFile::ClearCache();
}

TEST(SavedCounters, OutOfRangeValuesAreClampedWhenReadWithOneLogLine) {
  struct Case {
    const char* file;
    const char* key;
    int saved, expected;
  };
  const Case cases[] = {
      {"CoinsData0", "TotalCoins", -50, 0},   {"GameData0", "TotalKeys", -5, 0},
      {"GameData0", "TotalKeys", 7, 3},       {"LevelsData0", "PlayerLevel", -3, 1},
      {"LevelsData0", "LevelCount", -9, 1},   {"GameStatistics.0", "Statistics1", -4, 0},
      {"Missions0", "Missions1", -4, 0},      {"Missions0", "Missions1", 99, 2},
      {"LevelsData0", "PlayerLevel", 12, 12},  // in range: kept, nothing logged
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " = " + std::to_string(c.saved));
    test::TestWorld w;
    Plant(c.file, c.key, c.saved);
    int read = 0;
    std::string file = c.file;
    // The file name decides which object is built to read the counter, so a case with a new file
    // needs its own branch; other names fall through to the missions.
    if (file == "CoinsData0") {
      read = engine::CoinsData(0, 50).totalCoins();
    } else if (file == "GameData0") {
      read = main::GameData(0).totalKeys();
    } else if (file == "LevelsData0") {
      test::Progress p({3});
      read = std::string(c.key) == "PlayerLevel" ? p.levelsData->playerLevel()
                                                 : p.levelsData->countLevels();
    } else if (file == "GameStatistics.0") {
      read = metagame::GameStatistics(0, 3).GetValue(1);
    } else {
      auto coins = std::make_shared<engine::CoinsData>(0, 0);
      auto stats = std::make_shared<metagame::GameStatistics>(0, 2);
      metagame::MissionsManager missions(
          0, coins, stats,
          {{nullptr, {1, 2}, {5, 6}, {"a", "b"}}, {nullptr, {1, 2}, {5, 6}, {"a", "b"}}});
      read = missions.GetCurrentIDTask(1);
      // An index equal to the task count is a legal result: 99 clamps to 2 in a mission of two
      // tasks. No task is current then, so the title is asked for only below the count.
      if (read < missions.TotalTasks(1)) {
        EXPECT_NO_THROW(missions.GetTaskTitle(1));
      }
    }
    EXPECT_EQ(read, c.expected);
    // The log must mention the saved value just when reading changed it: -50 read as 0 needs the
    // line, 12 read as 12 must not have it.
    EXPECT_EQ(w.Logged(std::string(c.key) + " holds " + std::to_string(c.saved)),
              c.saved != c.expected);
  }
}

TEST(SavedCounters, AdditionsStopAtTheTopInsteadOfWrapping) {
  test::TestWorld w;
  // Only 5 below the top, so adding 100 would wrap to a negative balance if the sum were not
  // capped.
  Plant("CoinsData0", "TotalCoins", kMax - 5);
  engine::CoinsData coins(0, 50);
  EXPECT_TRUE(coins.AddCoins(100));
  EXPECT_EQ(coins.totalCoins(), kMax);
  // 1e30 is far past what an int can hold, so the hit amount must be limited as well as the sum.
  coins.OnHit(1e30f);
  coins.ClaimXMultiple(3);
  EXPECT_EQ(coins.totalCoins(), kMax);
  // Forces the new CoinsData to take its balance from the file, which shows that the capped value
  // was saved.
  rt::SaveFile::ClearCache();
  EXPECT_EQ(engine::CoinsData(0, 50).totalCoins(), kMax) << "the saved balance stays positive";

  // Both counters start at the top, so starting and winning a level have no room to count up.
  Plant("LevelsData0", "PlayerLevel", kMax);
  Plant("LevelsData0", "LevelCount", kMax);
  test::Progress p({3});
  p.levelsData->OnStart();
  p.levelsData->OnWin();
  EXPECT_EQ(p.levelsData->playerLevel(), kMax);
  EXPECT_EQ(p.levelsData->countLevels(), kMax);

  Plant("GameStatistics.0", "Statistics0", kMax - 1);
  metagame::GameStatistics stats(0, 1);
  stats.AddValue(0, 10);
  EXPECT_EQ(stats.GetValue(0), kMax);
}

TEST(AssetReaderNumbers, IntegerArraysAreRangeCheckedLikeIntegers) {
  // One bad element refuses the whole array, even after a good one as in [1, 1e10]. 1e10 and -3e9
  // do not fit an int, 1.5 is not whole, and "2" is text.
  for (const char* bad : {"[1, 1e10]", "[-3e9]", "[1.5]", "[1e300]", "[\"2\"]"}) {
    rt::Json j = rt::Json::Parse(std::string("{\"amounts\": ") + bad + "}");
    data::AssetReader r(j, "assets/data/MissionsManager.json");
    try {
      r.IntArray("amounts");
      ADD_FAILURE() << bad << " was accepted";
    } catch (const rt::DataFileException& e) {
      // The message has to name the file and the field, with the bracket that opens the element's
      // index.
      EXPECT_NE(std::string(e.what()).find("assets/data/MissionsManager.json: field 'amounts["),
                std::string::npos)
          << e.what();
    }
  }
  rt::Json ok = rt::Json::Parse("{\"amounts\": [0, -7, 2147483647]}");
  EXPECT_EQ(data::AssetReader(ok, "f").IntArray("amounts"), (std::vector<int>{0, -7, kMax}));
}

TEST(AssetReaderNumbers, FloatsPastTheFloatRangeAreRefused) {
  // Both numbers are valid doubles, but a float ends near 3.4e38, so a plain conversion would give
  // infinity.
  rt::Json j = rt::Json::Parse(R"({"speed": 1e300, "points": [1, -1e39]})");
  data::AssetReader r(j, "assets/paths/p.json");
  EXPECT_THROW(r.Float("speed"), rt::DataFileException);
  EXPECT_THROW(r.FloatArray("points"), rt::DataFileException);
}

TEST(AssetReaderNames, NamesFromDataStayInsideTheAssetsFolder) {
  // A name must be a single plain file name: parent steps, subfolders, absolute paths, a leading
  // dot and the empty name are each refused.
  for (const char* bad : {"../../evil/CoinsData", "sub/CoinsData", "/etc/passwd", ".hidden", ""}) {
    rt::Json j = rt::Json::MakeObject();
    j.set("_coinsData", bad);
    data::AssetReader r(j, "assets/data/LevelsManager.json");
    EXPECT_THROW(r.Name("_coinsData"), rt::DataFileException) << bad;
  }
  rt::Json j = rt::Json::MakeObject();
  j.set("levelsFolder", "city_2");
  EXPECT_EQ(data::AssetReader(j, "f").Name("levelsFolder"), "city_2");
}

}  // namespace
}  // namespace ragshot
