/*
 * Provides the world in which the main canvas tests run: a content world with written game data, a
 * missions list and nine small levels, whose environment scene is built with the main canvas.
 * Construction writes the files and registers the scene hooks. A test then adjusts statistics or
 * player level through the accessors and calls Load, which builds the scene from that state. Find
 * and Named look objects up afterwards.
 */
#pragma once

#include <string>
#include <vector>

#include "content/ContentWorld.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/ui/MainCanvasLayout.h"
#include "game/apps/EventsLogger.h"
#include "game/main/level/GameManager.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionView.h"
#include "game/metagame/MissionsManager.h"
#include "game/metagame/MissionsPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::test {

// A content world whose environment scene carries the real main canvas layout, with a
// missions list of seven missions (two tasks each, bar the multi-kill one; mission 6 is finished
// from the start).
struct MainCanvasWorld {
  ContentWorld world;

  MainCanvasWorld() {
    // The hooks are static, so any left by an earlier test would also run on this scene. The
    // destructor clears them for the same reason.
    content::EnvironmentSceneHooks::Clear();
    world.WriteGameData({"forest"});
    world.Write("data/CoinsData.json", R"({"_id": 0, "hitPrice": 10, "doubleHitPrice": 5})");
    world.Write("data/GameStatistics.json", R"({"_id": 0, "missionGroups": 7})");
    world.Write("data/VibrationInfo.json", R"({"_id": 1})");
    std::string groups;
    // A mission's id is its place in this list. The last entry of a group ends the mission and is
    // not a task: amounts 10, 20, 30 give a task to 10 for 40 coins and one to 20 for 80, then the
    // mission is finished. Mission 6 has a single entry and so no task at all.
    for (int i = 0; i < 7; ++i) {
      if (i) groups += ",";
      const char* type = i == 2 || i == 4 ? "SuperHitMission" : "Mission";
      std::string name = i == 2   ? "SuperHitMission"
                         : i == 4 ? "X4Mission"
                                  : "M" + std::to_string(i);
      if (i == 6)
        groups += R"({"mission": {"name": "M6", "type": "Mission"}, "amounts": [10], "cost": [5],
                      "title": ["done"]})";
      else if (i == 4)
        groups +=
            R"({"mission": {"name": ")" + name + R"(", "type": ")" + type +
            R"("}, "amounts": [1, 5, 9, 20], "cost": [1, 1, 1, 1], "title": ["a", "b", "c", "d"]})";
      else
        groups += R"({"mission": {"name": ")" + name + R"(", "type": ")" + type +
                  R"("}, "amounts": [10, 20, 30], "cost": [40, 80, 0],
                      "title": ["Hit 10", "Hit 20", "Hit 30"]})";
    }
    world.Write("data/MissionsManager.json", R"({"_id": 0, "_coinsData": "CoinsData",
        "_statistics": "GameStatistics", "_missionGroups": [)" +
                                                 groups + "]}");
    // Nine files give the tests that move the player up to level 8 a level of their own to load.
    for (const char* n : {"01", "02", "03", "04", "05", "06", "07", "08", "09"})
      world.Write(std::string("levels/forest/") + n + ".json", Level());
    content::RegisterEnvironmentScenes();
    content::RegisterMainCanvas();
    apps::EventsLogger::ClearEvents();
  }
  ~MainCanvasWorld() { content::EnvironmentSceneHooks::Clear(); }

  // A calm level: nothing in it counts for a mission by itself.
  static std::string Level() {
    return "{" + LevelSettings() + R"(, "objects": [
        {"id": "ground", "prefab": "Ground", "overrides": {"size": [20, 1, 40]}},
        {"id": "pivot", "prefab": "Block", "position": [0, 0, 0]}],
      "level": {"player": "pivot"}})";
  }

  // The accessors ask the database on each call. They hand out the object the scene works with, so
  // a counter raised through statistics() is the one the missions read.
  std::shared_ptr<main::level::LevelsData> levels() const {
    return data::AssetDatabase::Get<main::level::LevelsData>(content::assets::kLevelsData);
  }
  std::shared_ptr<metagame::MissionsManager> missions() const {
    return data::AssetDatabase::Get<metagame::MissionsManager>(content::assets::kMissionsManager);
  }
  std::shared_ptr<metagame::GameStatistics> statistics() const {
    return data::AssetDatabase::Get<metagame::GameStatistics>(content::assets::kGameStatistics);
  }
  // Moves the saved progress on to `level` (before the scene loads).
  void ReachLevel(int level) const {
    while (levels()->playerLevel() < level) levels()->OnWin();
  }
  // Loads the scene and runs one frame. Statistics and level that should count at scene start have
  // to be set before this call.
  void Load() {
    world.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
    world.w.Step();
  }
  // Returns the first match, inactive objects included, or null when there is none.
  template <class T>
  static T* Find() {
    auto all = rt::FindObjectsOfType<T>(true);
    return all.empty() ? nullptr : all.front();
  }
  // The path starts below the main canvas. A missing canvas and a missing child both give null,
  // which tests use to show that a button has been removed.
  static rt::GameObject* Named(const std::string& path) {
    auto* canvas = Find<main::ui::MainCanvasManager>();
    if (!canvas) return nullptr;
    rt::Transform* t = canvas->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
  }
};

}  // namespace ragshot::test
