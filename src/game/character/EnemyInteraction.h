#pragma once

#include <string>

#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::character {
class Enemy;
}

namespace ragshot {

// The trigger on one body part of an enemy: what touches it may knock the enemy down (hazards,
// heavy breakables), be broken by it, or be set off by it; a falling dead body knocks down the
// living enemies it lands on.
class EnemyInteraction : public rt::Component {
 public:
  character::Enemy* enemy() const { return _enemy.get(); }
  const std::string& bodyPart() const { return _bodyPart; }

  void OnTriggerEnter(rt::Collider* other) override;

  // The breakable rule: `enemy` breaks what it strikes hard enough, and goes down with `push`
  // under a heavy enough one.
  static void TouchBreakable(character::Enemy* enemy, rt::Collider* other, const rt::Vector3& push);

  // Designer values.
  rt::Ref<character::Enemy> _enemy;
  // "Head" and "Legs" are counted apart by the shot.
  std::string _bodyPart;
};

}  // namespace ragshot
