#pragma once

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// Keeps a Ferris wheel's cabin hanging level while the wheel turns: every frame its parent gets
// back the up and forward the cabin had at the start.
class FerrysWheelCabine : public rt::Component {
 public:
  void Start() override;
  // After the wheel turned this frame, so the cabin never shows tilted.
  void LateUpdate() override;

  rt::Vector3 _vectorUp;
  rt::Vector3 _vectorForward;
  rt::Ref<rt::Transform> _cab;
};

}  // namespace ragshot
