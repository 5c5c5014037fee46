/*
 * Plays each level the game settings refer to with the bot and requires a win. The list of levels
 * is built from the settings file and the level folders before any test runs, and each entry
 * becomes a test of its own. A test registers the game, selects its level by folder and index,
 * hands the bot to the runtime and steps until the bot wins or the limit is reached. The bot's
 * lines and logged errors are collected on the way to explain a failure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Bot.h"
#include "content/AutoplayWorld.h"
#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/data/AssetDatabase.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/GameSettings.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/input/Input.h"
#include "runtime/scene/Transform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

namespace fs = std::filesystem;

// One shipped level file: its environment folder and its index there.
struct ShippedLevel {
  std::string folder;
  // Zero-based position in the sorted file list, not the number in the file name.
  int index = 0;
  std::string file;  // as the game names it: assets/levels/<folder>/<nn>.json
};

// Found by gtest through its name and argument type, so a failing test prints the file and not raw
// bytes.
void PrintTo(const ShippedLevel& level, std::ostream* os) { *os << level.file; }

// The level folders the game's environments play (assets/data/GameSettings.json); folders that
// no environment names hold test levels, not game levels.
std::vector<std::string> GameLevelFolders() {
  std::vector<std::string> folders;
  std::ifstream in(fs::path(rt::Application::assetsPath()) / "data" / "GameSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  // TryParse is used because this runs while gtest builds its parameter list, outside any test
  // that could report an exception. Unreadable settings give no folders.
  auto json = rt::Json::TryParse(text.str());
  if (!json || !json->find("m_EnvironmentContainer")) return folders;
  for (const rt::Json& variant : json->find("m_EnvironmentContainer")->asArray()) {
    const rt::Json* envs = variant.find("environments");
    if (!envs || !envs->isArray()) continue;
    // A folder named by several environments or variants is kept once, at its first place, so its
    // levels are not played twice and the test names stay unique.
    for (const rt::Json& env : envs->asArray())
      if (const rt::Json* f = env.find("levelsFolder"); f && f->isString())
        if (std::find(folders.begin(), folders.end(), f->asString()) == folders.end())
          folders.push_back(f->asString());
  }
  return folders;
}

std::vector<ShippedLevel> ShippedLevels() {
  std::vector<ShippedLevel> out;
  fs::path root = fs::path(rt::Application::assetsPath()) / "levels";
  std::error_code ec;
  for (const std::string& name : GameLevelFolders()) {
    std::vector<fs::path> files;
    // With an error code the iterator does not throw on a missing folder; it starts at its end and
    // the folder adds no levels.
    for (auto& e : fs::directory_iterator(root / name, ec))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    // Directory order is unspecified. Sorting makes the index match the level that the game finds
    // at that position.
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i < files.size(); ++i)
      out.push_back({name, static_cast<int>(i),
                     "assets/levels/" + name + "/" + files[i].filename().string()});
  }
  return out;
}

constexpr int kTries = 10;

// Infinity and NaN both fail. Scale is not examined.
bool Finite(const rt::Transform* t) {
  rt::Vector3 p = t->position();
  rt::Quaternion q = t->rotation();
  for (float v : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
    if (!std::isfinite(v)) return false;
  return true;
}

// Every shipped level must be won by the bot, through the real input path, within ten tries
// of at most ten shots each.
class LevelValidation : public ::testing::TestWithParam<ShippedLevel> {
 protected:
  test::LevelWorld::Statics statics;
  test::TestWorld w;

  void SetUp() override {
    rt::Input::SetScreenSize(540, 960);
    data::AssetDatabase::Clear();
  }
  void TearDown() override {
    content::EnvironmentSceneHooks::Clear();
    data::AssetDatabase::Clear();
  }
};

TEST_P(LevelValidation, TheBotWinsIt) {
  const ShippedLevel& level = GetParam();
  ASSERT_TRUE(test::RegisterPlayableGame()) << level.file << ": the game data is unreadable";
  auto settings = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
  std::string error;
  // Stops here on failure, since going on would play some other level.
  ASSERT_EQ(
      app::ApplyLevelOption(level.folder + ":" + std::to_string(level.index), *settings, error), 0)
      << level.file << " belongs to no environment of the game settings: " << error;

  std::vector<std::string> lines;
  app::Bot::Options options;
  // A fixed seed makes the bot's choices repeat from run to run.
  options.seed = 1;
  options.levels = kTries;
  options.maxShots = 10;
  auto bot = std::make_unique<app::Bot>(*w.runtime, w.input, options,
                                        [&](const std::string& line) { lines.push_back(line); });
  bool won = false;
  std::string playedFile;
  std::vector<std::string> nonFinite;
  // Must be set before the bot is moved into the runtime, as the local pointer is empty from then
  // on.
  bot->onLevelEnded = [&](const app::LevelReport& report, const std::string& file) {
    playedFile = file;
    for (rt::Transform* t : rt::FindObjectsOfType<rt::Transform>(true))
      if (!Finite(t)) nonFinite.push_back(t->gameObject()->name());
    if (report.won) {
      won = true;
      // A win ends the stepping below early. After a loss nothing is asked for, and the bot goes
      // on to its next try.
      w.runtime->Quit(0);
    }
  };
  w.runtime->AddSystem(std::move(bot), app::Bot::kOrder);
  w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
  // The limit is 10 * 300 * 60 = 180000 steps, or 18000 for each try, so a level that never ends
  // cannot hang the test.
  w.StepUntil([&] { return w.runtime->quitRequested(); }, kTries * 300 * 60);

  std::string report;
  for (const std::string& line : lines) report += "\n  " + line;
  for (auto& [logLevel, line] : w.log)
    if (logLevel >= rt::LogLevel::Error) report += "\n  error: " + line;
  EXPECT_TRUE(won) << level.file << " was not won in " << kTries << " tries:" << report;
  // The message is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(nonFinite.empty()) << level.file << ": non-finite transforms at the level's end, "
                                 << nonFinite.front();
  EXPECT_EQ(w.CountLogged("non-finite"), 0) << level.file << ":" << report;
  // The name stays empty when no level ended, and in that case the check for a win has already
  // failed.
  if (!playedFile.empty()) {
    EXPECT_EQ(playedFile, level.file) << "the bot played another level";
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelValidation, ::testing::ValuesIn(ShippedLevels()),
                         [](const ::testing::TestParamInfo<ShippedLevel>& info) {
                           // gtest allows only letters, digits and underscores in these names, so
                           // forest with 03.json gives forest_03, and a dash in a folder name
                           // becomes an underscore.
                           std::string name =
                               info.param.folder + "_" + fs::path(info.param.file).stem().string();
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace ragshot
