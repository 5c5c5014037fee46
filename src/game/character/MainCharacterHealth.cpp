#include "game/character/MainCharacterHealth.h"

#include "game/main/level/GameManager.h"
#include "game/main/level/LevelEndReason.h"
#include "game/main/level/LevelsManager.h"

namespace ragshot {

void MainCharacterHealth::GetDamage(int damage) {
  _health -= static_cast<float>(damage);
  OnGetDamage.Invoke();
  // Only the hit that lands exactly on zero ends the level; later hits just flash.
  if (_health != 0) return;
  if (!GameManager::isFinished())
    main::level::LevelEndReason::Set(main::level::LevelEndReason::Cause::PlayerShot);
  main::level::Level* level = main::level::LevelsManager::gameLevel.level.get();
  if (level && level->sceneContainer.gameManager) level->sceneContainer.gameManager->MakeFailed();
}

}  // namespace ragshot
