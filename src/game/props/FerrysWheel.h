#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Rigidbody;
class Transform;
}  // namespace ragshot::rt

namespace ragshot {

// A Ferris wheel turning from the level's start; hit, it breaks its supports and rolls off.
class FerrysWheel : public rt::Component {
 public:
  void Start() override;
  void Hit();
  bool isHit() const { return isHit_; }

  rt::Ref<rt::Transform> _target;
  // Breakables (anything with IDestroy) that hold the wheel up.
  std::vector<rt::Ref<rt::Component>> _objectsDestroy;
  rt::Ref<rt::Rigidbody> _rigidbody;
  rt::TweenHandle _tween;

 private:
  rt::Routine TurnNextFrame();
  bool isHit_ = false;
};

}  // namespace ragshot
