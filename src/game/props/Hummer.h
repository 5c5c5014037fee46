#pragma once

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Rigidbody;
class Transform;
}  // namespace ragshot::rt

namespace ragshot {

// A hammer cocked away from its rest: run, it swings its head to the rotation of the hammer's
// own object, with an elastic overshoot.
class Hummer : public SpecialEvent {
 public:
  void Execute() override;
  void PlayTween();

  rt::Ref<rt::Transform> _target;
  rt::Ref<rt::Rigidbody> _targerRigidbody;
  float _duration = 15;
  rt::TweenHandle _tween;
};

}  // namespace ragshot
