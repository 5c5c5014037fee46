/*
 * When executed, stops holding the ball kinematically and lets gravity take it.
 */
#include "game/props/IronBall.h"

#include "runtime/physics/Rigidbody.h"

namespace ragshot {

void IronBall::Execute() {
  SpecialEvent::Execute();
  if (rt::Rigidbody* rb = _rigidbody.get()) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
}

}  // namespace ragshot
