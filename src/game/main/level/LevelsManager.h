#pragma once

#include <memory>
#include <vector>

#include "game/engine/LevelStatues.h"
#include "game/main/level/ADSShow.h"
#include "game/main/level/Level.h"
#include "runtime/core/Event.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
class GameSettings;
}
namespace ragshot::main {
class GameData;
}
namespace ragshot::metagame {
class PlacementSettings;
}

namespace ragshot::main::level {

class LevelContainer;
class LevelsData;

// Instantiates the current level of this environment scene and publishes it.
class LevelsManager : public rt::Component,
                      public engine::ILevelFailed,
                      public engine::ILevelCompleted {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void DefineCurrentLevel(Level* level);
  void MakeLoadLevel();
  // Throws rt::ArgumentOutOfRangeException for an index outside the list.
  const rt::Prefab& GetLevel(int idLevel) const;
  static LevelType LevelToType(const Settings& settings);
  // The one test of a bonus level, for its win delay, its counter and its title: a level
  // flagged bonus that is also a bomb or boss level is a bomb or boss level.
  static bool IsBonusLevel(const Settings& settings) {
    return LevelToType(settings) == LevelType::bonus;
  }
  void DefineADSShowing(int playerID);
  void OnReleasedBomb() {}

  void LevelCompleted() override;
  void LevelFailed() override;

  std::shared_ptr<GameSettings> _settings;
  // Kept with the level's other data; the level itself does not read it.
  std::shared_ptr<metagame::PlacementSettings> _placenemtSettings;
  std::shared_ptr<main::GameData> _gameData;
  std::shared_ptr<LevelsData> _levelData;
  std::shared_ptr<LevelContainer> _levelContainer;
  rt::Transform* _levelsContents = nullptr;
  std::vector<rt::Prefab> _levels;
  SceneContainer _sceneContainer;
  ADSShow _ADSVariant1, _ADSVariant2, _ADSVariant3;

  static inline GameLevel gameLevel;
  static inline bool isLevelLoaded = false;
  static inline bool allowADSOnLevel = false;
  static inline rt::Event<Level*> onLevelLoaded;

 private:
  bool subscribed_ = false;
};

}  // namespace ragshot::main::level

namespace ragshot {

// Loads environment scenes by name.
class GameScenes {
 public:
  static void LoadMainScene(const std::string& sceneName) { LoadScene(sceneName, false); }
  static void LoadScene(const std::string& sceneName, bool async);
};

}  // namespace ragshot
