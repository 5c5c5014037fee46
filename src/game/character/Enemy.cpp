#include "game/character/Enemy.h"

#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelsManager.h"

namespace ragshot::character {

void Dummy::MakeAttack(const rt::Vector3& velocity) {
  if (_isDead) return;
  _isDead = true;
  OnWentDown(velocity);
}

void Enemy::OnWentDown(const rt::Vector3&) {
  if (_badGuy) {
    EnemyCounter::InvokeOnHitTarget(this);
    return;
  }
  // A hostage went down.
  if (!main::level::LevelsManager::isLevelLoaded) return;
  main::level::Level* level = main::level::LevelsManager::gameLevel.level.get();
  if (level && level->sceneContainer.gameManager) level->sceneContainer.gameManager->MakeFailed();
}

}  // namespace ragshot::character
