/*
 * Finds what lies under a screen point, in the UI or among the 3D colliders. The overloads without
 * a position take the pointer's and hand over to the full versions, so the argument check and the
 * query itself stand in one place. A missing ray caster or camera throws, while a camera ray that
 * strikes nothing gives null.
 */
#include "game/physic/RaycastHits.h"

#include "game/input/ControllerInputs.h"
#include "runtime/core/Exceptions.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"
#include "runtime/ui/GraphicRaycaster.h"

namespace ragshot::physic {

std::vector<rt::RaycastResult> RaycastHits::GetRaycastResults(
    rt::GraphicRaycaster* graphicRaycaster) {
  return GetRaycastResults(graphicRaycaster, input::ControllerInputs::mousePosition());
}

std::vector<rt::RaycastResult> RaycastHits::GetRaycastResults(
    rt::GraphicRaycaster* graphicRaycaster, rt::Vector3 position) {
  if (!rt::IsLive(graphicRaycaster))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'graphicRaycaster')");
  // The UI query is flat, so z is dropped here.
  return graphicRaycaster->Raycast(rt::Vector2(position.x, position.y));
}

rt::GameObject* RaycastHits::GetColliderHitedRaycast(rt::Camera* camera, uint32_t layerMask) {
  return GetColliderHitedRaycast(camera, input::ControllerInputs::mousePosition(), layerMask);
}

rt::GameObject* RaycastHits::GetColliderHitedRaycast(rt::Camera* camera, rt::Vector3 position,
                                                     uint32_t layerMask) {
  if (!rt::IsLive(camera))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'camera')");
  rt::RaycastHit hit;
  if (!rt::Physics::Raycast(camera->ScreenPointToRay(position), hit, kMaxDistance, layerMask))
    return nullptr;
  // A hit that carries no collider counts as a miss.
  return hit.collider ? hit.collider->gameObject() : nullptr;
}

}  // namespace ragshot::physic
