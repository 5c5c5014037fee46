#pragma once

#include "game/character/Enemy.h"

namespace ragshot::character {

// An enemy holding an item of its own; once the item is taken (the enemy knocked down) it is
// gone on every later play of the level, balloons excepted. It never responds to attention.
class HoldingEnemy : public Enemy {
 public:
  void Start() override;
  void MakeAttack(const rt::Vector3& velocity) override;

  Caring* heldItem() const { return _caring.get(); }

  // Designer value: the held item.
  rt::Ref<Caring> _caring;
};

}  // namespace ragshot::character
