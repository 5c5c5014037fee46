/*
 * The state is static, so one count serves the whole process and Initialize has to reset it for
 * each level. The end-hit event is raised on its own and changes no count.
 */
#pragma once

#include "runtime/core/Event.h"

namespace ragshot::character {
class Dummy;
}

namespace ragshot {

// Counts the level's targets as they go down.
class EnemyCounter {
 public:
  static void Initialize(int totalEnemys);
  // Throws rt::InvalidOperationException once every target is counted.
  static void InvokeHit();
  // When the tally is already full, InvokeHit throws and the event is not raised.
  static void InvokeOnHitTarget(character::Dummy* target);
  static void InvokeOnEndHitTarget() { _onEndHitTarget.Invoke(); }

  static rt::Event<character::Dummy*>& onHitTarget() { return _onHitTarget; }
  static rt::Event<>& onEndHitTarget() { return _onEndHitTarget; }
  // With 3 targets and 2 hits this is 1; it is also 0 before the first Initialize.
  static int enemyAlive() { return _totalEnemys - _enemyHited; }
  static int enemyHited() { return _enemyHited; }
  static int totalEnemys() { return _totalEnemys; }

 private:
  static inline rt::Event<character::Dummy*> _onHitTarget;
  static inline rt::Event<> _onEndHitTarget;
  static inline int _enemyHited = 0;
  static inline int _totalEnemys = 0;
};

}  // namespace ragshot
