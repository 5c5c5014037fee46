/*
 * Loses the level when a live enemy reaches the zone. A collider must pass the layer, component
 * and alive checks, and a level must be loaded, before the cause is recorded and the level's game
 * manager is told to fail.
 */
#include "game/main/level/LevelFailedTrigger.h"

#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelEndReason.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void LevelFailedTrigger::OnTriggerEnter(rt::Collider* other) {
  if (!other || other->gameObject()->layer() != 6) return;
  auto* interaction = other->GetComponent<EnemyInteraction>();
  if (!interaction || !interaction->enemy() || interaction->enemy()->isDead()) return;
  if (!main::level::LevelsManager::isLevelLoaded) return;
  main::level::Level* level = main::level::LevelsManager::gameLevel.level.get();
  // Once the game has finished, a late walker must not leave a cause behind.
  if (!GameManager::isFinished())
    main::level::LevelEndReason::Set(main::level::LevelEndReason::Cause::EnemyEscaped);
  if (level && level->sceneContainer.gameManager) level->sceneContainer.gameManager->MakeFailed();
}

}  // namespace ragshot
