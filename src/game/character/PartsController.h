#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
class Rigidbody;
}  // namespace ragshot::rt

namespace ragshot::main::objects {

// Shrinks the pieces of a broken object frame by frame and removes them once they are small.
class PartsController : public rt::Component {
 public:
  static constexpr float kDoneDistance = 0.05f;

  void Start() override;
  // The pieces begin to shrink one frame later; the speed is per frame, not per second.
  void StartScaling();

  // Designer values.
  std::vector<rt::Ref<rt::Rigidbody>> _parts;
  rt::Ref<rt::GameObject> _destr;
  float _scalingSpeed = 0.01f;
  rt::Vector3 targetScale{0.2f, 0.2f, 0.2f};

 private:
  rt::Routine Scaling();
  bool scaling_ = false;
};

}  // namespace ragshot::main::objects
