/*
 * Counts strikes against a boss and answers each with a reaction, a jump or the final fall. OnHit
 * lowers the health and, while spots remain in _jumpQueue, starts a delayed Jump. isRB is shared
 * by both: while a jump sets it, strikes cost nothing.
 */
#include "game/character/BossEnemy.h"

#include "game/character/HealthBar.h"
#include "game/main/level/EnemyCounter.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/animation/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

void BossEnemy::Start() {
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    if (rt::Rigidbody* rb = ref.get()) {
      rb->SetUseGravity(false);
      rb->SetIsKinematic(true);
    }
  }
  _currentHealth = _healthPoints;
  // Jumps use up this copy, so the designer's list stays whole.
  _jumpQueue.assign(_jumpPoints.begin(), _jumpPoints.end());
}

void BossEnemy::Play(const std::string& state) {
  if (rt::Animator* animator = _animator.get(); animator && animator->enabled())
    animator->CrossFade(state, 0.2f, -1, 0, 0.2f);
}

void BossEnemy::OnHit(const std::string& name) {
  if (isRB) return;
  Play(name);
  --_currentHealth;
  // Both sides are cast because integer division would give 0 for 2 of 3 points. A boss set up
  // with no points shows an empty bar.
  if (HealthBar* bar = _healthBar.get())
    bar->SetCurrentValue(_healthPoints > 0 ? static_cast<float>(_currentHealth) /
                                                 static_cast<float>(_healthPoints)
                                           : 0);
  if (_currentHealth <= 0) {
    // The animator goes off before the ragdoll starts, so it no longer drives the figure's pose.
    if (rt::Animator* animator = _animator.get()) animator->SetEnabled(false);
    EnemyCounter::InvokeOnHitTarget(nullptr);
    if (_gameStatistics) _gameStatistics->AddValue(kStatisticBosses, 1);
    MakeRagdoll(rt::Vector3::zero(), 0);
    if (HealthBar* bar = _healthBar.get()) bar->gameObject()->SetActive(false);
    return;
  }
  if (!_jumpQueue.empty()) StartRoutine(Jump());
  // A boss that starts with one point never raises this, because its first strike takes the beaten
  // branch above.
  if (_currentHealth == 1) onOneHP.Invoke();
}

// From strike to landing it takes 2 + 1.15 + 3 = 6.15 seconds, and isRB is set for the last 4.15.
// Each way out must lower jumpsPending_, or isJumpPending would stay true.
rt::Routine BossEnemy::Jump() {
  ++jumpsPending_;
  co_await rt::WaitForSeconds(kJumpDelay);
  // Beaten while waiting, or a routine before this one took the last spot: no jump.
  if (_currentHealth <= 0 || _jumpQueue.empty()) {
    --jumpsPending_;
    co_return;
  }
  isRB = true;
  Play(kJumpState);
  co_await rt::WaitForSeconds(kJumpWindUp);
  rt::Transform* point = _jumpQueue.front().get();
  _jumpQueue.pop_front();
  // Moves the parent when there is one, so whatever hangs beside the boss travels along.
  rt::Transform* mover = transform()->parent() ? transform()->parent() : transform();
  // A vanished spot is still used up; isRB is released so that the boss can be struck again.
  if (!point) {
    isRB = false;
    --jumpsPending_;
    co_return;
  }
  // The tween outlasts this routine, so it holds a Ref and checks it in case the boss is gone by
  // landing.
  rt::Ref<BossEnemy> self(this);
  rt::Tweens::Jump(mover, point->position(), kJumpHeight, 1, kJumpDuration).OnComplete([self] {
    if (BossEnemy* boss = self.get()) {
      boss->isRB = false;
      --boss->jumpsPending_;
    }
  });
}

}  // namespace ragshot
