/*
 * When executed, shows the thorns and starts the mover, giving it this platform's duration before
 * PlayTween; either may be absent.
 */
#include "game/props/ThornPlatform.h"

#include "game/character/PlayerMover.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void ThornPlatform::Execute() {
  SpecialEvent::Execute();
  if (rt::GameObject* thorn = _thorn.get()) thorn->SetActive(true);
  if (PlayerMover* mover = _playerMover.get()) {
    mover->SetDuration(_duration);
    mover->PlayTween();
  }
}

}  // namespace ragshot
