/*
 * Sets up the level's enemies and turns the last counted hit into a win. Initialize sizes
 * EnemyCounter from the hostiles found; hits come back through its event to OnHitTarget, which
 * starts WinRoutine when no target is left. After a short wait the routine raises onWin and
 * completes the level.
 */
#include "game/main/level/Level.h"

#include "game/character/Enemy.h"
#include "game/character/MainCharacter.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::main::level {

std::vector<character::Enemy*> Level::CollectHostiles() const {
  std::vector<character::Enemy*> out;
  for (auto* e : GetComponentsInChildren<character::Enemy>(false))
    if (e->badGuy()) out.push_back(e);
  return out;
}

void Level::Initialize(LevelsManager* manager, const SceneContainer& container) {
  levelsManager = manager;
  sceneContainer = container;
  _enemys = CollectHostiles();
  // A boss level counts as one target however many enemies it holds, so a single counted hit wins
  // it.
  EnemyCounter::Initialize(_settings.isBoss ? 1 : static_cast<int>(_enemys.size()));
  UpdateEnemy();
}

void Level::UpdateEnemy() {
  for (character::Enemy* e : _enemys)
    if (rt::IsLive(e)) e->UpdateEnemy();
  // Collected again so the list matches what the updates left behind.
  _enemys = CollectHostiles();
}

void Level::CameraZoomCancel() {
  // The player's own cancel: zoom out, disarm until the finger lifts, turn back.
  if (_mainCharacter)
    _mainCharacter->CancelShoot();
  else
    MainGameplayDelegats::InvokeOnZoom(false);
}

void Level::OnEnable() {
  hitSubscription_ =
      EnemyCounter::onHitTarget().Subscribe(this, [this](character::Dummy* t) { OnHitTarget(t); });
}

void Level::OnDisable() { EnemyCounter::onHitTarget().Unsubscribe(hitSubscription_); }

void Level::OnHitTarget(character::Dummy*) {
  // The counter was raised before this event, so 0 means this hit was the last. The flag keeps a
  // repeated event from starting a second win routine.
  if (EnemyCounter::enemyAlive() != 0 || winStarted_) return;
  winStarted_ = true;
  StartRoutine(WinRoutine());
}

rt::Routine Level::WinRoutine() {
  co_await rt::WaitForSeconds(LevelsManager::IsBonusLevel(_settings) ? 1.75f : 0.75f);
  // Listeners run before MakeCompleted, so they should not count on isCompleted being true yet.
  onWin.Invoke();
  if (sceneContainer.gameManager) sceneContainer.gameManager->MakeCompleted();
}

}  // namespace ragshot::main::level
