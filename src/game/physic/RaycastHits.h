#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/Vector3.h"
#include "runtime/physics/LayerMask.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/EventInterfaces.h"

namespace ragshot::rt {
class Camera;
class GraphicRaycaster;
}  // namespace ragshot::rt

namespace ragshot::physic {

// Screen-point queries into the UI and the 3D scene. Positions are screen pixels, origin at
// the bottom-left; the pointer position when omitted.
class RaycastHits {
 public:
  // How far a camera ray looks for colliders.
  static constexpr float kMaxDistance = 300;

  static std::vector<rt::RaycastResult> GetRaycastResults(rt::GraphicRaycaster* graphicRaycaster);
  // The UI elements under the point, in the ray caster's order; throws
  // rt::ArgumentNullException when the ray caster is absent.
  static std::vector<rt::RaycastResult> GetRaycastResults(rt::GraphicRaycaster* graphicRaycaster,
                                                          rt::Vector3 position);

  // The first hit UI element's component of type T, or null.
  template <class T>
  static T* ObjectRaycasterCanvas(rt::GraphicRaycaster* graphicRaycaster) {
    return FirstWith<T>(GetRaycastResults(graphicRaycaster));
  }
  template <class T>
  static T* ObjectRaycasterCanvas(rt::GraphicRaycaster* graphicRaycaster, rt::Vector3 position) {
    return FirstWith<T>(GetRaycastResults(graphicRaycaster, position));
  }

  // The object of the first collider on `layerMask` that the camera ray through the point
  // strikes within kMaxDistance, or null.
  static rt::GameObject* GetColliderHitedRaycast(rt::Camera* camera, uint32_t layerMask);
  static rt::GameObject* GetColliderHitedRaycast(rt::Camera* camera, rt::Vector3 position,
                                                 uint32_t layerMask);
  template <class T>
  static T* GetColliderHitedRaycast(rt::Camera* camera, rt::Vector3 position, uint32_t layerMask) {
    rt::GameObject* go = GetColliderHitedRaycast(camera, position, layerMask);
    return go ? go->GetComponent<T>() : nullptr;
  }
  template <class T>
  static T* GetColliderHitedRaycast(rt::Camera* camera, rt::Vector3 position) {
    return GetColliderHitedRaycast<T>(camera, position, rt::LayerMask::kDefaultRaycastLayers);
  }

 private:
  template <class T>
  static T* FirstWith(const std::vector<rt::RaycastResult>& hits) {
    for (const auto& h : hits)
      if (h.gameObject)
        if (T* c = h.gameObject->GetComponent<T>()) return c;
    return nullptr;
  }
};

}  // namespace ragshot::physic
