#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {

class BombCharacter;

// The trigger on a bomb passenger: hands what it touches to its passenger.
class BombCharacterInteraction : public rt::Component {
 public:
  void OnTriggerEnter(rt::Collider* other) override;

  rt::Ref<BombCharacter> _bombCharacter;
};

}  // namespace ragshot
