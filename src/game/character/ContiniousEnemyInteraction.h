#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::character {
class Enemy;
}

namespace ragshot {

// A body-part trigger that keeps testing breakables while they rest on it: a heavy one pushed
// onto the enemy knocks it down hard, straight up.
class ContiniousEnemyInteraction : public rt::Component {
 public:
  character::Enemy* enemy() const { return _enemy.get(); }
  void OnTriggerStay(rt::Collider* other) override;

  rt::Ref<character::Enemy> _enemy;
  std::string _bodyPart;
};

}  // namespace ragshot
