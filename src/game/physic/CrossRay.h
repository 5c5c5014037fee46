#pragma once

#include "game/physic/NormalAxis.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class Camera;
}

namespace ragshot::physic {

// Where the camera ray through a screen point crosses a fixed plane: y = offset
// (Horizontal) or z = -offset (Vertical). The plane is built once, at construction.
class CrossRay {
 public:
  // Throws rt::ArgumentNullException when the camera is absent.
  CrossRay(rt::Camera* camera, NormalAxis normalAxis, float offset);

  bool isReached() const { return isReached_; }
  void SetIsReached(bool v) { isReached_ = v; }
  rt::Vector3 point() const { return point_; }
  void SetPoint(const rt::Vector3& p) { point_ = p; }
  // Changing these does not move the plane.
  float offset() const { return offset_; }
  void SetOffset(float v) { offset_ = v; }
  NormalAxis normalAxis() const { return normalAxis_; }
  void SetNormalAxis(NormalAxis a) { normalAxis_ = a; }

  // Casts through the pointer position.
  void ThrowRaycast();
  // Casts through a screen point; `point` changes only when the ray meets the plane ahead.
  void ThrowRaycast(rt::Vector3 castPosition);

 private:
  struct Plane {
    rt::Vector3 normal;
    float distance = 0;
  };

  bool isReached_ = false;
  rt::Vector3 point_;
  float offset_ = 0;
  NormalAxis normalAxis_ = NormalAxis::Vertical;
  rt::Ref<rt::Camera> _camera;
  Plane _plane;
};

}  // namespace ragshot::physic
