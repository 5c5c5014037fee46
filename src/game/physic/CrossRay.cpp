/*
 * Solves the plane equation for the distance along a camera ray. Each cast lowers the reached flag
 * first, so after a miss the point is still that of an earlier hit and the flag has to be checked
 * before it is used.
 */
#include "game/physic/CrossRay.h"

#include <cmath>

#include "game/input/ControllerInputs.h"
#include "runtime/core/Exceptions.h"
#include "runtime/render/Camera.h"

namespace ragshot::physic {

CrossRay::CrossRay(rt::Camera* camera, NormalAxis normalAxis, float offset)
    : offset_(offset), normalAxis_(normalAxis) {
  if (!rt::IsLive(camera))
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'camera')");
  _camera = camera;
  rt::Vector3 normal, through;
  if (normalAxis == NormalAxis::Horizontal) {
    normal = rt::Vector3::up();
    through = {0, offset, 0};
  } else {
    normal = rt::Vector3::forward();
    through = {0, 0, -offset};
  }
  // Points p on the plane satisfy Dot(normal, p) + distance = 0. An offset of 2 gives distance -2
  // for Horizontal and 2 for Vertical.
  _plane = {normal, -rt::Vector3::Dot(normal, through)};
}

void CrossRay::ThrowRaycast() { ThrowRaycast(input::ControllerInputs::mousePosition()); }

void CrossRay::ThrowRaycast(rt::Vector3 castPosition) {
  isReached_ = false;
  rt::Ray ray = _camera->ScreenPointToRay(castPosition);
  float along = rt::Vector3::Dot(ray.direction, _plane.normal);
  if (std::fabs(along) < 1e-6f) return;  // parallel
  // From a height of 10 straight down onto y = 2: (-10 + 2) / -1 = 8 units along the ray.
  float enter = (-rt::Vector3::Dot(ray.origin, _plane.normal) - _plane.distance) / along;
  if (!(enter > 0)) return;  // behind the origin
  isReached_ = true;
  point_ = ray.GetPoint(enter);
}

}  // namespace ragshot::physic
