#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "content/Content.h"
#include "content/ContentWorld.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/data/AssetDatabase.h"
#include "runtime/app/Runtime.h"
#include "runtime/input/Input.h"

namespace ragshot::test {

// Everything the game registers, read from the current assets folder. Returns false when no
// scene could be registered.
inline bool RegisterPlayableGame() {
  content::EnvironmentSceneHooks::Clear();
  content::RegisterAll();
  return !rt::Runtime::Current().sceneNames().empty();
}

// The bot on a headless game whose levels the test writes (or the shipped ones).
struct AutoplayWorld {
  ContentWorld world;
  std::vector<std::string> lines;
  std::vector<std::string> files;  // the level file of every ended level
  app::Bot* bot = nullptr;

  AutoplayWorld() { rt::Input::SetScreenSize(540, 960); }
  ~AutoplayWorld() { content::EnvironmentSceneHooks::Clear(); }

  // Registers the scenes, installs the bot and loads the current environment's scene.
  void Start(app::Bot::Options options) {
    ASSERT_TRUE(RegisterPlayableGame());
    auto b = std::make_unique<app::Bot>(*world.w.runtime, world.w.input, options,
                                        [this](const std::string& line) { lines.push_back(line); });
    b->onLevelEnded = [this](const app::LevelReport&, const std::string& file) {
      files.push_back(file);
    };
    bot = world.w.runtime->AddSystem(std::move(b), app::Bot::kOrder);
    world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
  }
  // Steps until the bot quits the game or `seconds` of simulated time pass.
  bool RunUntilDone(double seconds) {
    return world.w.StepUntil([this] { return world.w.runtime->quitRequested(); },
                             static_cast<int>(seconds * 60));
  }
};

// A small level: the player at the origin, two bad guys ahead within the limits.
inline std::string SmallLevel(const std::string& extra = "") {
  return "{" + LevelSettings() + R"(, "objects": [
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 10],
       "overrides": {"size": [20, 1, 40]}},
      {"id": "player", "prefab": "Player", "position": [0, 1.3, 0]},
      {"id": "e1", "prefab": "Enemy", "position": [-1.5, 0, 12], "rotation": [0, 180, 0]},
      {"id": "e2", "prefab": "Enemy", "position": [2, 0, 14], "rotation": [0, 180, 0]})" +
         extra + R"(],
    "level": {"mainCharacter": "player"}})";
}

}  // namespace ragshot::test
