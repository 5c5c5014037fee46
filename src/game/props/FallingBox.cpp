/*
 * When executed, hands the box from its kinematic hold over to gravity.
 */
#include "game/props/FallingBox.h"

#include "runtime/physics/Rigidbody.h"

namespace ragshot {

void FallingBox::Execute() {
  SpecialEvent::Execute();
  if (rt::Rigidbody* rb = _rigidbody.get()) {
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
  }
}

}  // namespace ragshot
