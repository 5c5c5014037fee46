/*
 * These tests cover the autoplay bot from its command option to whole runs in a small generated
 * world. The first two check parsing and report text directly, without starting the bot. The rest
 * write level files, set the bot's options, start it and run until it is done, then judge the run
 * by the report lines, level files, taps and log that the world collected. World data has to be
 * written before Start, since the run plays what is there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "content/AutoplayWorld.h"
#include "game/main/level/GameSettings.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PanelWin.h"
#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot {
namespace {

using test::AutoplayWorld;
using test::SmallLevel;

// Forest gets three levels and desert one, so the valid indices are 0 to 2 in environment 0 and
// only 0 in environment 1. The cases probe both sides of those limits.
TEST(AutoplayLevelOption, ChoosesALevelOrSaysInOneLineWhyNot) {
  test::ContentWorld world;
  world.WriteGameData({"forest", "desert"});
  for (const char* f : {"forest/01", "forest/02", "forest/03", "desert/01"})
    world.Write(std::string("levels/") + f + ".json", "{" + test::LevelSettings() + "}");
  auto settings = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);

  struct Case {
    const char* text;
    int env, level;       // when accepted
    const char* mention;  // when refused
  };
  // An environment may be given by index or by name, with or without the Env_ prefix. The expected
  // env and level are compared only for accepted cases; refused ones carry zeros as filler.
  const std::vector<Case> cases = {
      {"0:0", 0, 0, nullptr},
      {"0:2", 0, 2, nullptr},
      {"1:0", 1, 0, nullptr},
      {"desert:0", 1, 0, nullptr},
      {"Env_forest:1", 0, 1, nullptr},
      {"0:3", 0, 0, "level 3 is out of range"},
      {"1:1", 0, 0, "levels 0 to 0"},
      {"2:0", 0, 0, "environment 2 is out of range"},
      {"jungle:0", 0, 0, "no environment is named 'jungle'"},
      {"0:-1", 0, 0, "not a number"},
      {"0", 0, 0, "expected ENV:IDX"},
      {"0:1:2", 0, 0, "expected ENV:IDX"},
      {"0:", 0, 0, "not a number"},
  };
  for (const Case& c : cases) {
    // An accepted case turns testing mode on, so it is cleared each time; otherwise a refused case
    // would see the flag left by the one before it.
    settings->isTestingMode = false;
    std::string error;
    int code = app::ApplyLevelOption(c.text, *settings, error);
    if (!c.mention) {
      EXPECT_EQ(code, 0) << c.text << ": " << error;
      EXPECT_TRUE(settings->isTestingMode) << c.text;
      EXPECT_EQ(settings->indexTextEnvironmont, c.env) << c.text;
      EXPECT_EQ(settings->indexTestLevel, c.level) << c.text;
    } else {
      // A refusal returns 2, leaves testing mode off and explains itself on a single line that
      // quotes the option as typed.
      EXPECT_EQ(code, 2) << c.text;
      EXPECT_FALSE(settings->isTestingMode) << c.text << ": refused, nothing changes";
      EXPECT_EQ(error.find('\n'), std::string::npos) << error;
      EXPECT_NE(error.find(c.text), std::string::npos) << error;
      EXPECT_NE(error.find(c.mention), std::string::npos) << c.text << ": " << error;
    }
  }
}

TEST(AutoplayLines, ReadAsTheRunReportsThem) {
  app::LevelReport r;
  r.playerLevel = 4;
  r.levelName = "city_2";
  r.type = "bomb";
  r.won = true;
  r.shots = 3;
  r.simTime = 12.5;
  EXPECT_EQ(app::FormatLevelLine(r), "level 4 city_2 bomb won shots=3 sim_time=12.50");
  r.won = false;
  EXPECT_EQ(app::FormatLevelLine(r), "level 4 city_2 bomb lost shots=3 sim_time=12.50");
  // Times in the summary keep one decimal. 40.25 is exact in binary, so the tie rounds to the even
  // digit and prints 40.2, while 1.04 prints 1.0.
  EXPECT_EQ(app::FormatSummary(3, 2, 1, 40.25, 1.04),
            "autoplay: 3 levels, 2 won, 1 lost, 40.2 s simulated in 1.0 s");
}

// Plays `levels` levels of a two-level environment with the given seed.
std::vector<std::string> Play(uint64_t seed, int levels, int* taps = nullptr) {
  AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  a.world.Write("levels/forest/01.json", SmallLevel());
  a.world.Write("levels/forest/02.json", SmallLevel());
  // Both the global random generator and the bot are seeded, because a repeatable run needs the
  // two to start alike.
  rt::Random::InitState(seed);
  app::Bot::Options o;
  o.seed = seed;
  o.levels = levels;
  a.Start(o);
  // EXPECT is used because the ASSERT macros return without a value, which a function returning a
  // vector cannot do.
  EXPECT_TRUE(a.RunUntilDone(600)) << "the bot did not finish";
  EXPECT_EQ(a.world.w.runtime->exitCode(), 0);
  if (taps) *taps = a.bot->taps();
  return a.lines;
}

TEST(AutoplayBot, PlaysLevelsAndTheSameSeedRepeatsTheRun) {
  std::vector<std::string> first = Play(11, 2);
  // The size is asserted first because the next check indexes the list.
  ASSERT_EQ(first.size(), 2u);
  // rfind with position 0 matches only at the start, so a result of 0 means the line begins with
  // this text.
  EXPECT_EQ(first[0].rfind("level 1 forest_1 standard ", 0), 0u) << first[0];
  for (const std::string& line : first) EXPECT_NE(line.find(" shots="), std::string::npos);
  // Whole lines are compared, so a different result or shot count in the second run fails the
  // test.
  EXPECT_EQ(Play(11, 2), first);
}

TEST(AutoplayBot, PressesTheEndScreenButtonsWithThePointer) {
  AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  a.world.Write("levels/forest/01.json", SmallLevel());
  a.world.Write("levels/forest/02.json", SmallLevel());
  // Each end-screen press must arrive as a pointer release over the button.
  int presses = 0, throughPointer = 0;
  auto watch = [&](rt::Button* button) {
    if (!button) return;
    // The counters are captured by reference to add up over all buttons, while the button pointer
    // is captured by value because the parameter is gone by the time of a click.
    button->onClick.Subscribe([&presses, &throughPointer, button] {
      ++presses;
      auto c = button->GetComponent<rt::RectTransform>()->GetWorldCorners();
      rt::Vector3 p = rt::Input::mousePosition();
      // Corners 0 and 2 are opposite, so together they bound the button. A click raised directly
      // from code would count as a press but fail this test of the pointer.
      if (rt::Input::GetMouseButtonUp(0) && p.x >= c[0].x && p.x <= c[2].x && p.y >= c[0].y &&
          p.y <= c[2].y)
        ++throughPointer;
    });
  };
  // Subscribed before Start so that the first scene is covered too. Every load brings new panels,
  // whose buttons have to be watched again.
  a.world.w.runtime->sceneLoaded.Subscribe([&](const std::string&) {
    for (auto* win : rt::FindObjectsOfType<main::ui::PanelWin>(true)) watch(win->_claim);
    for (auto* lost : rt::FindObjectsOfType<main::ui::PanelLost>(true)) watch(lost->_replayButton);
  });
  app::Bot::Options o;
  o.levels = 2;
  a.Start(o);
  ASSERT_TRUE(a.RunUntilDone(600));
  ASSERT_EQ(a.lines.size(), 2u);
  // Two levels mean two end screens, left by claim after a win or by replay after a loss, so the
  // total is 2 whatever the results.
  EXPECT_EQ(presses, 2) << "one press leaves each end screen";
  EXPECT_EQ(throughPointer, presses);
  // The bot's own count must agree, so it made no taps beyond those on the watched buttons.
  EXPECT_EQ(a.bot->taps(), presses);
}

TEST(AutoplayBot, ALevelWithNoTargetInReachIsReportedWithItsFile) {
  AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  // The only bad guy stands behind the player, far outside the turning limits.
  a.world.Write("levels/forest/01.json", "{" + test::LevelSettings() + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 0],
       "overrides": {"size": [20, 1, 40]}},
      {"id": "player", "prefab": "Player", "position": [0, 1.3, 0]},
      {"id": "e1", "prefab": "Enemy", "position": [0, 0, -10]}],
    "level": {"mainCharacter": "player"}})");
  app::Bot::Options o;
  // A single level is enough, since the run has to end by itself even though the bot never finds
  // anything to shoot at.
  o.levels = 1;
  a.Start(o);
  ASSERT_TRUE(a.RunUntilDone(120));
  ASSERT_EQ(a.lines.size(), 1u);
  // The level counts as lost without a shot, and the log names the level file so that its author
  // can find it.
  EXPECT_NE(a.lines[0].find(" lost shots=0 "), std::string::npos) << a.lines[0];
  EXPECT_TRUE(a.world.w.Logged("assets/levels/forest/01.json: no live hostile enemy"));
}

TEST(AutoplayBot, GivesALevelUpAfterItsShotsAndReplaysIt) {
  AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  // A wall (layer 8, which stops the aiming ray) hides the only bad guy.
  a.world.Write("levels/forest/01.json", "{" + test::LevelSettings() + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 10],
       "overrides": {"size": [20, 1, 40]}},
      {"id": "wall", "prefab": "Block", "position": [0, 4, 9], "overrides": {"size": [14, 8, 1]}},
      {"id": "player", "prefab": "Player", "position": [0, 1.3, 0]},
      {"id": "e1", "prefab": "Enemy", "position": [0, 0, 14], "rotation": [0, 180, 0]}],
    "level": {"mainCharacter": "player"}})");
  app::Bot::Options o;
  o.levels = 2;
  // The wall spans x from -7 to 7 and y from 0 to 8 at z = 9, between the player at z = 0 and the
  // enemy at z = 14. The bot therefore spends its two shots without a win and gives the level up.
  o.maxShots = 2;
  a.Start(o);
  ASSERT_TRUE(a.RunUntilDone(300));
  ASSERT_EQ(a.lines.size(), 2u);
  // Both attempts count towards the two levels asked for, yet each line says level 1: a loss does
  // not advance the player.
  for (const std::string& line : a.lines)
    EXPECT_EQ(line.rfind("level 1 forest_1 standard lost shots=2 ", 0), 0u) << line;
  // The file list has one entry per attempt, so the replay shows up as the same path twice.
  EXPECT_EQ(a.files, (std::vector<std::string>{"assets/levels/forest/01.json",
                                               "assets/levels/forest/01.json"}));
}

}  // namespace
}  // namespace ragshot
