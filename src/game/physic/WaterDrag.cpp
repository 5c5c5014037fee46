/*
 * Counts the colliders each rigidbody has inside the trigger, so drag starts with the first to
 * enter and ends with the last to leave.
 */
#include "game/physic/WaterDrag.h"

#include <algorithm>

#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"

namespace ragshot::physic {

void WaterDrag::OnTriggerEnter(rt::Collider* other) {
  rt::Rigidbody* rb = other ? other->attachedRigidbody() : nullptr;
  if (!rb) return;
  // Entries whose body is gone can no longer be matched on exit, so they are dropped here.
  std::erase_if(inside_, [](const Inside& i) { return !i.body.get(); });
  auto it = std::find_if(inside_.begin(), inside_.end(),
                         [rb](const Inside& i) { return i.body.get() == rb; });
  if (it != inside_.end()) {
    ++it->colliders;
    return;
  }
  inside_.push_back({rt::Ref<rt::Rigidbody>(rb), 1});
  rb->SetDamping(kLinearDamping, kAngularDamping);
}

void WaterDrag::OnTriggerExit(rt::Collider* other) {
  rt::Rigidbody* rb = other ? other->attachedRigidbody() : nullptr;
  if (!rb) return;
  auto it = std::find_if(inside_.begin(), inside_.end(),
                         [rb](const Inside& i) { return i.body.get() == rb; });
  // With two colliders inside, the first exit leaves 1 and returns; the second reaches 0 and lifts
  // the drag.
  if (it == inside_.end() || --it->colliders > 0) return;
  inside_.erase(it);
  rb->SetDamping(0, 0);
}

}  // namespace ragshot::physic
