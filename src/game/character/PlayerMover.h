#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"
#include "runtime/tween/TweenHandle.h"
#include "runtime/tween/TweenPath.h"

namespace ragshot {

// Moves a transform once along a waypoint path.
class PlayerMover : public rt::Component {
 public:
  void Start() override;
  void PlayTween();
  // For the next PlayTween.
  void SetDuration(float value) { _duration = value; }

  // Designer values.
  rt::Ref<rt::Transform> _target;
  std::vector<rt::Ref<rt::Transform>> _wayPointsTransform;
  rt::PathType _pathType = rt::PathType::CubicBezier;
  bool closePath = false;
  bool playOnAwake = true;
  float _duration = 5;
  // Look-ahead along the path as a fraction of its length; 0 leaves the rotation alone.
  float _lookAt = 0.1f;

  std::vector<rt::Vector3> _wayPoints;
  rt::TweenHandle _testTween;
};

}  // namespace ragshot
