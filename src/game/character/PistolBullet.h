#pragma once

#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Rigidbody;
}
namespace ragshot::character {
class Enemy;
}

namespace ragshot {

// An enemy's pistol bullet: flies at the spot the player stood at and takes one hit off the
// player's body (layer 25) while its shooter is still standing.
class PistolBullet : public rt::Component {
 public:
  void Initialize(const rt::Vector3& playerPosition, character::Enemy* enemy);
  character::Enemy* enemy() const { return _enemy.get(); }

  void OnTriggerEnter(rt::Collider* other) override;
  // Looks along the last step for the player too: the bullet covers several units per physics
  // step and would pass through a body without ever overlapping it.
  void FixedUpdate() override;

  // Designer values.
  rt::Ref<rt::Rigidbody> _rigidbody;
  float _speed = 10;

 private:
  // True when it hit (and the bullet is on its way out).
  bool Hit(rt::Collider* other);

  rt::Ref<character::Enemy> _enemy;
  rt::TweenHandle _move;
  rt::Vector3 _lastPosition;
  bool _flying = false;
  bool _spent = false;
};

}  // namespace ragshot
