#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "game/data/AssetDatabase.h"
#include "game/level/LevelWorld.h"
#include "runtime/core/Application.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::test {

// A headless world whose assets folder is a fresh temporary one that the test fills.
struct ContentWorld {
  LevelWorld::Statics statics;
  TestWorld w;
  std::string assets;
  std::string previousAssets;

  ContentWorld() {
    // The process id keeps parallel runs apart and the counter keeps worlds within one run apart,
    // as in ragshot-assets-4711-2.
    static int counter = 0;
    assets = (std::filesystem::temp_directory_path() /
              ("ragshot-assets-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                 .string();
    // A crashed run with the same process id may have left files here.
    std::filesystem::remove_all(assets);
    std::filesystem::create_directories(assets);
    previousAssets = rt::Application::assetsPath();
    rt::Application::SetAssetsPath(assets);
    data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    content::RegisterBasicPrefabs();
    content::RegisterEnemyPrefabs();
  }
  ~ContentWorld() {
    data::AssetDatabase::Clear();
    rt::Application::SetAssetsPath(previousAssets);
    std::error_code ec;
    // The error_code form reports failure without throwing, which a destructor must not do.
    std::filesystem::remove_all(assets, ec);
  }

  // Writes `text` to <assets>/<relative>.
  void Write(const std::string& relative, const std::string& text) const {
    auto path = std::filesystem::path(assets) / relative;
    // A file stream does not create folders, and opening it would fail silently without this.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }

  // The shared data assets of a game with the given environment folders (scene "Env_<folder>").
  void WriteGameData(const std::vector<std::string>& folders, const std::string& extra = "") const {
    std::string envs;
    for (const std::string& f : folders) {
      // The comma goes before every entry but the first, and an empty list gives an empty array.
      if (!envs.empty()) envs += ",";
      envs += R"({"sceneName": "Env_)" + f + R"(", "groupName": ")" + f +
              R"(", "levelsFolder": ")" + f + R"("})";
    }
    // `extra` lands after the last member of the outer object, so a non-empty one has to start
    // with a comma.
    Write("data/GameSettings.json", R"({"m_EnvironmentContainer": [{"environments": [)" + envs +
                                        R"(]}], "startRandomLevel": 0,
        "claimSettings": {"every": 3, "specialCases": [2]}, "_controlSensetivity": 1.5)" +
                                        extra + "}");
    Write("data/GameData.json", R"({"_id": 0})");
    Write("data/LevelsData.json",
          R"({"_id": 0, "_gameSettings": "GameSettings", "_gameData": "GameData"})");
    Write("data/LevelsManager.json", R"({"_ADSVariant3": {"adsEverySeconds": [{"level": 1,
        "seconds": 40}], "levelsIgnored": [1]}})");
  }
};

// The settings block of a level file.
inline std::string LevelSettings(const std::string& extra = "") {
  // Returns a bare member without outer braces, for the caller to wrap. `extra` goes inside the
  // settings object and must also start with a comma.
  return R"("settings": {"verticalAngle": 20, "horizontalAngle": 30, "forceCoeffEnemy": 1,
      "forceCoeffEnmvironment": 1)" +
         extra + "}";
}

// Expects `level` (a whole level file's text) to be refused as `file` when built under
// `parent`: one line, starting with the file's name, naming the object and the field.
inline void ExpectRefused(const std::string& level, const std::string& file,
                          const std::string& object, const std::string& field,
                          rt::Transform* parent) {
  try {
    content::LevelFile::Parse(level, file).Instantiate(parent);
    ADD_FAILURE() << level << ": accepted";
  } catch (const rt::DataFileException& e) {
    const std::string message = e.what();
    EXPECT_EQ(message.rfind(file, 0), 0u) << message;
    EXPECT_EQ(message.find('\n'), std::string::npos) << message;
    EXPECT_NE(message.find("object '" + object + "'"), std::string::npos) << message;
    EXPECT_NE(message.find("field '" + field + "'"), std::string::npos) << message;
  }
}

}  // namespace ragshot::test
