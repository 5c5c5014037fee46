#pragma once

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot {

class PlayerMover;

// A platform whose thorns come out when run; then it rides its path into whoever is there.
class ThornPlatform : public SpecialEvent {
 public:
  void Execute() override;

  rt::Ref<PlayerMover> _playerMover;
  rt::Ref<rt::GameObject> _thorn;
  float _duration = 0.5f;
};

}  // namespace ragshot
