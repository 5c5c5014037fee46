#include <gtest/gtest.h>

#include "game/engine/testing/Variables.h"
#include "game/level/LevelWorld.h"
#include "runtime/render/DevConsole.h"

namespace ragshot {
namespace {

using engine::testing::Variables;
using rt::DevConsole;
using test::Progress;
using test::TestWorld;

struct Bound {
  TestWorld world;
  Progress progress{{3, 2}};
  Bound() {
    DevConsole::Reset();
    progress.settings->Awake();
    progress.gameData->Awake();
    progress.levelsData->Awake();
  }
  ~Bound() { DevConsole::Reset(); }
};

TEST(ConsoleVariables, LevelAndEnvironmentWriteTheSavedPlaceAndTheTestingIndices) {
  Bound b;
  auto& s = *b.progress.settings;
  auto& d = *b.progress.levelsData;
  for (const char* name :
       {Variables::IDLevel, Variables::IDEnvironment, Variables::LevelRepeatitive, Variables::Keys,
        Variables::Coins, Variables::Skin, Variables::Pose})
    EXPECT_TRUE(DevConsole::Has(name)) << name;

  ASSERT_TRUE(DevConsole::SetInt("Id Level", 2));
  ASSERT_TRUE(DevConsole::SetInt("Id Environment", 1));
  EXPECT_EQ(d.savedIDLevel(), 2);
  EXPECT_EQ(d.savedIDEnvironment(), 1);
  EXPECT_EQ(s.indexTestLevel, 2);
  EXPECT_EQ(s.indexTextEnvironmont, 1);

  // Ranges: levels 0..15; environments stop at the last one so a load can always find it.
  DevConsole::SetInt("Id Level", 40);
  EXPECT_EQ(d.savedIDLevel(), 15);
  DevConsole::SetInt("Id Level", -1);
  EXPECT_EQ(d.savedIDLevel(), 0);
  DevConsole::SetInt("Id Environment", 2);
  EXPECT_EQ(d.savedIDEnvironment(), 1);
  EXPECT_EQ(s.indexTextEnvironmont, 1);

  // Saved: the same slot read again sees the console's choice.
  main::level::LevelsData again(0, nullptr, nullptr);
  EXPECT_EQ(again.savedIDEnvironment(), 1);
}

TEST(ConsoleVariables, LevelRepetitiveSwitchesTestingModeAndKeysSnapBack) {
  Bound b;
  auto& s = *b.progress.settings;
  auto& d = *b.progress.levelsData;
  DevConsole::SetInt("Id Level", 1);
  DevConsole::SetBool("Level Repetitive", true);
  EXPECT_TRUE(s.isTestingMode);
  // Testing mode replays the chosen level; a win still moves the saved place on.
  d.OnWin();
  EXPECT_EQ(d.savedIDLevel(), 2);
  DevConsole::SetBool("Level Repetitive", false);
  EXPECT_FALSE(s.isTestingMode);

  b.progress.gameData->SetKeys(2);
  DevConsole::SetInt("Keys", 3);
  EXPECT_EQ(b.progress.gameData->totalKeys(), 2);
  EXPECT_EQ(DevConsole::GetInt("Keys"), 2);
}

TEST(ConsoleVariables, AGoneSubscriberNoLongerWritesAndACopyIsNotSubscribed) {
  Bound b;
  auto copy = std::make_shared<GameSettings>(*b.progress.settings);
  b.progress.settings->isTestingMode = false;
  DevConsole::SetBool("Level Repetitive", true);
  EXPECT_FALSE(copy->isTestingMode);
  EXPECT_TRUE(b.progress.settings->isTestingMode);

  // The level data goes (the settings stay): a later change must not reach it.
  b.progress.levelsData.reset();
  EXPECT_TRUE(DevConsole::SetInt("Id Level", 3));
  EXPECT_EQ(b.progress.settings->indexTestLevel, 0);
}

}  // namespace
}  // namespace ragshot
