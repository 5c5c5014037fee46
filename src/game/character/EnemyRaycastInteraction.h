#pragma once

#include "game/character/Enemy.h"
#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {

// Marks an enemy's aim collider (layer 12), which the player's aiming ray reads.
class EnemyRaycastInteraction : public rt::Component {
 public:
  character::Enemy* enemy() const { return _enemy.get(); }

  rt::Ref<character::Enemy> _enemy;
};

}  // namespace ragshot
