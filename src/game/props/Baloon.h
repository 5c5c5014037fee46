#pragma once

#include "game/character/Caring.h"
#include "runtime/core/Object.h"

namespace ragshot::character {
class Dummy;
}

namespace ragshot {

// A balloon an enemy hangs from: whatever default-layer thing touches it (the fired human, a
// bullet) pops it and the enemy falls.
class Baloon : public Caring {
 public:
  void OnCollisionEnter(const rt::Collision& collision) override;
  void OnTriggerEnter(rt::Collider* other) override;

  rt::Ref<character::Dummy> _enemy;

 private:
  void Touched(rt::GameObject* other);
};

}  // namespace ragshot
