/*
 * Polls the support probes every frame and lifts the body's constraints as soon as one of them
 * finds no ground beneath it.
 */
#include "game/character/MetalObjectDestroy.h"

#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/Transform.h"

namespace ragshot::main::objects {

void MetalObjectDestroy::Update() {
  rt::Rigidbody* rb = _rigidbody.get();
  if (isDestroyed() || !rb) return;
  for (const rt::Ref<rt::Transform>& ref : _transformToDetect) {
    rt::Transform* probe = ref.get();
    if (!probe) continue;
    rt::RaycastHit hit;
    // One miss is enough. Unset probes are skipped, so an empty list frees nothing here, and
    // trigger volumes do not count as ground.
    if (!rt::Physics::Raycast(probe->position(), rt::Vector3::down(), hit, _detectionDistance,
                              _groundLayer, rt::QueryTriggerInteraction::Ignore)) {
      rb->SetConstraints(rt::RigidbodyConstraints::None);
      return;
    }
  }
}

}  // namespace ragshot::main::objects
