#pragma once

#include "game/character/Enemy.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {

// Marks an enemy's aim collider (layer 12), which the player's aiming ray reads.
class EnemyRaycastInteraction : public rt::Component {
 public:
  character::Enemy* enemy() const { return _enemy.get(); }

  static constexpr int kLayerAim = 12;

  rt::Ref<character::Enemy> _enemy;
};

}  // namespace ragshot
