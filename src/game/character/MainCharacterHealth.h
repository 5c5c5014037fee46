#pragma once

#include "runtime/core/Event.h"
#include "runtime/scene/Component.h"

namespace ragshot {

// The player's body: enemy bullets take hits off it, and the hit that empties it loses the level.
class MainCharacterHealth : public rt::Component {
 public:
  void GetDamage(int damage);
  float Health() const { return _health; }

  // Designer value: hits the player can take.
  float _health = 3;
  rt::Event<> OnGetDamage;
};

}  // namespace ragshot
