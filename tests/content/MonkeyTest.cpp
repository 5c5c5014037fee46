#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>

#include "app/Monkey.h"
#include "content/AutoplayWorld.h"
#include "runtime/app/Runtime.h"

namespace ragshot {
namespace {

// The monkey hands the game to the bot between its random stretches, so a short run goes
// through several levels and their end screens, and every start passes its checks (the
// level-start offers and adverts that hold the game on purpose are waited for).
TEST(MonkeyRun, ReachesManyLevelStartsAndEveryStartPassesItsChecks) {
  test::AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  a.world.Write("levels/forest/01.json", test::SmallLevel());
  a.world.Write("levels/forest/02.json", test::SmallLevel());
  ASSERT_TRUE(test::RegisterPlayableGame());
  std::string summary;
  a.world.w.runtime->AddSystem(
      std::make_unique<app::Monkey>(*a.world.w.runtime, a.world.w.input,
                                    app::Monkey::Options{5, 6000},
                                    [&](const std::string& line) { summary = line; }),
      app::Monkey::kOrder);
  a.world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
  ASSERT_TRUE(a.RunUntilDone(6000 / 60 + 10));
  EXPECT_EQ(a.world.w.runtime->exitCode(), 0) << summary;
  std::smatch m;
  ASSERT_TRUE(std::regex_search(summary, m, std::regex("([0-9]+) level starts"))) << summary;
  EXPECT_GE(std::stoi(m[1]), 4) << summary;
  EXPECT_NE(summary.find(" 0 failed level starts"), std::string::npos) << summary;
  EXPECT_NE(summary.find(" 0 caught exceptions"), std::string::npos) << summary;
}

}  // namespace
}  // namespace ragshot
