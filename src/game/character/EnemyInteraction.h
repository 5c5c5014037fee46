#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::character {
class Enemy;
}

namespace ragshot {

// The trigger on one body part of an enemy.
class EnemyInteraction : public rt::Component {
 public:
  character::Enemy* enemy() const { return _enemy.get(); }
  const std::string& bodyPart() const { return _bodyPart; }

  rt::Ref<character::Enemy> _enemy;
  std::string _bodyPart;
};

}  // namespace ragshot
