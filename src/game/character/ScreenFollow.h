#pragma once

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// Keeps a screen element over a point of the world (a bar over a head), as the main camera
// sees it; hidden while the point is behind the camera.
class ScreenFollow : public rt::Component {
 public:
  void LateUpdate() override;

  // Designer values.
  rt::Ref<rt::Transform> _target;
  rt::Vector3 _offset;  // world units above the target
};

}  // namespace ragshot
