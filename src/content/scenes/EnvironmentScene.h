#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/main/level/SceneContainer.h"

namespace ragshot::rt {
class Scene;
class GameObject;
}  // namespace ragshot::rt
namespace ragshot::main::level {
class LevelContainer;
class LevelsManager;
}  // namespace ragshot::main::level

namespace ragshot::content {

// What an environment scene's builder has made so far; the screens and the camera rig hang
// themselves on it through hooks.
struct EnvironmentScene {
  rt::Scene* scene = nullptr;
  std::shared_ptr<main::level::LevelContainer> container;
  // Filled by hooks before the level manager is made: it hands these to the level.
  main::level::SceneContainer sceneContainer;
  rt::GameObject* canvas = nullptr;
  // Made after the hooks ran.
  main::level::LevelsManager* levelsManager = nullptr;
};

// Builders that add to every environment scene, in registration order, after the game manager
// and before the level manager (main canvas, camera controller, input).
class EnvironmentSceneHooks {
 public:
  using Hook = std::function<void(EnvironmentScene&)>;
  static void Add(Hook hook);
  static void Run(EnvironmentScene& scene);
  static void Clear();
};

// Reads the game settings and registers every environment's level templates and scene.
// Returns false (after one log line) when the settings cannot be read.
bool RegisterEnvironmentScenes();
// The scene of the environment the saved progress is in.
std::string CurrentEnvironmentScene();
// Builds one environment scene (the registered builders call this).
void BuildEnvironmentScene(rt::Scene& scene, std::shared_ptr<main::level::LevelContainer> env,
                           const std::vector<std::string>& levelTemplates);

}  // namespace ragshot::content
