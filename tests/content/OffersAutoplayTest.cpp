#include <gtest/gtest.h>

#include <string>

#include "content/AutoplayWorld.h"
#include "game/engine/CoinsData.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/storage/SaveFile.h"
#include "runtime/time/Time.h"

namespace ragshot {
namespace {

using test::AutoplayWorld;
using test::SmallLevel;

// The bot meets a due pose and three keys at its first level start: it claims the pose, opens
// the boxes, and plays on with the game's input its own.
TEST(AutoplayOffers, TheBotTakesThePoseOpensTheBoxesAndPlaysOn) {
  AutoplayWorld a;
  a.world.WriteGameData({"forest"});
  for (const char* f : {"01", "02"})
    a.world.Write(std::string("levels/forest/") + f + ".json", SmallLevel());
  a.world.Write("data/PlacementSettings.json", R"({"_id": 0, "_placements": [
      {"animationName": "FlySuperman"}, {"animationName": "FlyStar"},
      {"animationName": "FlyDiver"}]})");
  a.world.Write("data/CoinsData.json", R"({"_id": 0})");
  a.world.Write("data/SoundInfo.json", R"({"_id": 0})");
  a.world.Write("data/VibrationInfo.json", R"({"_id": 1})");
  const std::string file = data::FieldKey<int>::FilePath("GameData0");
  rt::SaveFile::Save<bool>("hasClaim", true, file);
  rt::SaveFile::Save<int>("TotalKeys", 3, file);

  int boxesSeen = 0;
  std::vector<float> startScales;
  a.world.w.runtime->sceneLoaded.Subscribe(
      [&](const std::string&) { startScales.push_back(rt::Time::timeScale()); });
  app::Bot::Options o;
  o.levels = 2;
  o.seed = 3;
  a.Start(o);
  ASSERT_TRUE(a.world.w.StepUntil(
      [&] {
        for (auto* p : rt::FindObjectsOfType<main::ui::KeyPrizePanel>())
          boxesSeen = std::max(boxesSeen, p->keysBought());
        return a.world.w.runtime->quitRequested();
      },
      600 * 60));
  ASSERT_EQ(a.lines.size(), 2u);
  for (const std::string& line : a.lines) EXPECT_NE(line.find(" won "), std::string::npos) << line;
  // No advert service in this world: the +3 KEYS video never comes, so the bot closes the
  // screen after the first batch.
  EXPECT_EQ(boxesSeen, 3);
  auto placements = data::AssetDatabase::Get<metagame::PlacementSettings>("PlacementSettings");
  EXPECT_TRUE(placements->GetPacementInfo(1)->isExist) << "the pose was claimed";
  auto levels = data::AssetDatabase::Get<main::level::LevelsData>("LevelsData");
  EXPECT_TRUE(a.world.w.Logged("m_Claim: ClaimsManager.Claim(Claim)"));
  EXPECT_EQ(levels->gameData().totalKeys(), 0);
  for (float s : startScales) EXPECT_EQ(s, 1.0f);
  EXPECT_TRUE(rt::FindObjectsOfType<main::ui::KeyPrizePanel>().empty()) << "no screen left open";
}

}  // namespace
}  // namespace ragshot
