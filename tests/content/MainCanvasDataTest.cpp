/*
 * Checks how the missions list is read from its JSON file, both the shipped list and deliberately
 * broken ones. The tests write a list into a temporary content world and ask the asset database
 * for it, which reads the file and also makes single missions available by name. Good data is
 * judged by ids, tasks and mission types, bad data by the exception text.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "content/ContentWorld.h"
#include "content/data/DataAssets.h"
#include "game/data/AssetDatabase.h"
#include "game/metagame/Mission.h"
#include "game/metagame/MissionsManager.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/SourceAssets.h"

namespace ragshot {
namespace {

using data::AssetDatabase;
using metagame::Mission;
using metagame::MissionsManager;

// Writes the two assets that the missions list refers to by name. The list itself is left to each
// test.
struct MissionsData : ::testing::Test {
  test::ContentWorld world;
  void SetUp() override {
    world.Write("data/CoinsData.json", R"({"_id": 0})");
    world.Write("data/GameStatistics.json", R"({"_id": 0, "missionGroups": 7})");
  }
  // Takes the groups as comma-separated JSON objects without the brackets. An empty string
  // therefore gives an empty list, which one of the bad cases relies on.
  void WriteMissions(const std::string& groups) {
    world.Write("data/MissionsManager.json",
                R"({"_id": 0, "_coinsData": "CoinsData", "_statistics": "GameStatistics",
                    "_missionGroups": [)" +
                    groups + "]}");
  }
};

TEST_F(MissionsData, TheShippedListHoldsEveryCountedMission) {
  std::ifstream in(std::string(RAGSHOT_SOURCE_ASSETS) + "/data/MissionsManager.json");
  std::stringstream text;
  text << in.rdbuf();
  // The shipped text is copied into the test world's data folder, so it is read by the same route
  // as the small lists.
  world.Write("data/MissionsManager.json", text.str());
  auto missions = AssetDatabase::Get<MissionsManager>(content::assets::kMissionsManager);
  ASSERT_GE(missions->TotalMissions(), 7);
  for (int id = 0; id < missions->TotalMissions(); ++id) {
    SCOPED_TRACE(id);
    ASSERT_NE(missions->GetMission(id), nullptr);
    EXPECT_EQ(missions->GetMission(id)->id(), id) << "ids follow the list";
    EXPECT_TRUE(missions->MissionIsHasNextTask(id)) << "every mission has a task to offer";
  }
  // The multi-kill missions are published by name for the counter.
  auto superHit = AssetDatabase::Get<Mission>("SuperHitMission");
  auto x4 = AssetDatabase::Get<Mission>("X4Mission");
  EXPECT_NE(dynamic_cast<metagame::SuperHitMission*>(superHit.get()), nullptr);
  EXPECT_NE(dynamic_cast<metagame::SuperHitMission*>(x4.get()), nullptr);
  EXPECT_NE(superHit->id(), x4->id());
  // Of the first seven ids this leaves 2 and 4 for the two multi-kill missions.
  for (int counted : {0, 1, 3, 5, 6}) {
    EXPECT_NE(superHit->id(), counted);
    EXPECT_NE(x4->id(), counted);
  }
}

TEST_F(MissionsData, BadListsAreRefusedWithTheFieldNamed) {
  const std::string ok = R"({"mission": {"name": "A"}, "amounts": [1, 2], "cost": [5, 0],
                             "title": ["a", "b"]})";
  struct Case {
    std::string groups;
    std::string field;
  };
  // The cases in order: a cost list shorter than amounts, a missing title, no amounts at all, an
  // unknown mission type, the same mission name twice, and a list without groups.
  for (const Case& c : {
           Case{
               R"({"mission": {"name": "A"}, "amounts": [1, 2], "cost": [5], "title": ["a", "b"]})",
               "cost"},
           Case{R"({"mission": {"name": "A"}, "amounts": [1], "cost": [5], "title": []})", "title"},
           Case{R"({"mission": {"name": "A"}, "amounts": [], "cost": [], "title": []})", "amounts"},
           Case{R"({"mission": {"name": "A", "type": "Quest"}, "amounts": [1], "cost": [1],
                    "title": ["a"]})",
                "type"},
           Case{ok + "," + ok, "name"},
           Case{"", "_missionGroups"},
       }) {
    SCOPED_TRACE(c.field);
    // Drops what an earlier case may have left in the database, so that Get has to read the file
    // written for this case.
    AssetDatabase::Clear();
    WriteMissions(c.groups);
    try {
      AssetDatabase::Get<MissionsManager>(content::assets::kMissionsManager);
      // This failure is not fatal, so the remaining cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const rt::DataFileException& e) {
      EXPECT_NE(std::string(e.what()).find("MissionsManager"), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace ragshot
