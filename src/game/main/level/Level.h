/*
 * Ties a level template to the scene that runs it. Enabling the component subscribes it to the
 * shared hit event, and Initialize supplies the scene container, whose game manager is needed to
 * complete the level after a win.
 */
#pragma once

#include <vector>

#include "game/main/level/LevelType.h"
#include "game/main/level/SceneContainer.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {
class MainCharacter;
class MainCharacterHealth;
}  // namespace ragshot
namespace ragshot::character {
class Dummy;
class Enemy;
}  // namespace ragshot::character

namespace ragshot::main::level {

class LevelsManager;

// The root of one level template.
class Level : public rt::Component {
 public:
  virtual void Initialize(LevelsManager* levelsManager, const SceneContainer& sceneContainer);
  void UpdateEnemy();
  void CameraZoomCancel();

  const Settings& settings() const { return _settings; }
  const std::vector<character::Enemy*>& Enemys() const { return _enemys; }

  void OnEnable() override;
  void OnDisable() override;

  // Optional: without it CameraZoomCancel only sends the zoom-out signal.
  MainCharacter* _mainCharacter = nullptr;
  Settings _settings;
  rt::Transform* player = nullptr;
  MainCharacterHealth* playerHealth = nullptr;
  rt::Transform* cpecialCamera = nullptr;
  LevelsManager* levelsManager = nullptr;
  SceneContainer sceneContainer;

  // Shared by all levels, so a subscription lasts beyond the level in which it was made.
  static inline rt::Event<> onWin;

 protected:
  std::vector<character::Enemy*> CollectHostiles() const;
  // Hostiles as of the last collection; an entry may have died since, which is why UpdateEnemy
  // tests each with IsLive.
  std::vector<character::Enemy*> _enemys;

 private:
  void OnHitTarget(character::Dummy* target);
  rt::Routine WinRoutine();
  int hitSubscription_ = 0;
  // Stays set once a win begins, so one Level object wins at most once.
  bool winStarted_ = false;
};

// The loaded level.
struct GameLevel {
  rt::Ref<Level> level;
  Settings levelSettings;
  LevelType type = LevelType::standard;
};

}  // namespace ragshot::main::level
