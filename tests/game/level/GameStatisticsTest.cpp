/*
 * Drives the per-slot mission counters through adding, clearing and reloading, counting the change
 * announcements along the way. The announcement hook is static and outlives the stats object, so
 * the test unsubscribes its lambda before the local counter goes away.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "game/metagame/GameStatistics.h"
#include "runtime/core/Json.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

TEST(GameStatistics, CountersAreSavedPerMissionAndEveryChangeIsAnnounced) {
  test::TestWorld w;
  metagame::GameStatistics stats(3, 4);
  EXPECT_EQ(stats.GetFileName(), "GameStatistics.3");
  int announced = 0;
  int id = metagame::GameStatistics::updateCalculate().Subscribe([&] { ++announced; });
  stats.AddValue(0, 1);
  stats.AddValue(0, 1);
  stats.AddValue(3, 5);
  EXPECT_EQ(stats.GetValue(0), 2);
  EXPECT_EQ(stats.GetValue(1), 0);
  stats.MinusValue(3, 1);  // back to zero, not 4
  EXPECT_EQ(stats.GetValue(3), 0);
  // Three AddValue calls and one MinusValue make four; the GetValue reads announce nothing.
  EXPECT_EQ(announced, 4);
  metagame::GameStatistics::updateCalculate().Unsubscribe(id);

  // A second object on slot 3 must find the counter on disk, since the two share no memory.
  metagame::GameStatistics again(3, 4);
  EXPECT_EQ(again.GetValue(0), 2);
  std::ifstream in(std::filesystem::path(w.dataDir) / "data" / "GameStatistics.3.json");
  ASSERT_TRUE(in.good());
  std::stringstream ss;
  ss << in.rdbuf();
  rt::Json saved = rt::Json::Parse(ss.str());
  ASSERT_NE(saved.find("Statistics0"), nullptr) << ss.str();
}

}  // namespace
}  // namespace ragshot
