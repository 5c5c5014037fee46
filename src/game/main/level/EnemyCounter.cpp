/*
 * Keeps a shared tally of hit targets and raises it before notifying, so listeners read the
 * updated enemyAlive.
 */
#include "game/main/level/EnemyCounter.h"

#include "runtime/core/Exceptions.h"

namespace ragshot {

void EnemyCounter::Initialize(int totalEnemys) {
  _totalEnemys = totalEnemys;
  _enemyHited = 0;
}

void EnemyCounter::InvokeHit() {
  // Also true at 0 of 0, so a hit before Initialize throws.
  if (_enemyHited == _totalEnemys)
    throw rt::InvalidOperationException("All the enemies of the level are already counted");
  ++_enemyHited;
}

void EnemyCounter::InvokeOnHitTarget(character::Dummy* target) {
  InvokeHit();
  _onHitTarget.Invoke(target);
}

}  // namespace ragshot
