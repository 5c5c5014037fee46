#pragma once

#include <functional>
#include <vector>

#include "game/path/DOTWeenService.h"
#include "runtime/core/Vector3.h"
#include "runtime/tween/TweenPath.h"

namespace ragshot::path {

// Runs an object once through the world positions of some waypoints (taken when it starts),
// looking a little ahead along the way, and calls back when it arrives.
class DOTWeenPathService : public DOTWeenService {
 public:
  // Starts at once. A null waypoint is refused with rt::ArgumentNullException.
  DOTWeenPathService(rt::Transform* objectToMove, const std::vector<rt::Transform*>& path,
                     float duration, std::function<void()> endAction);

  void StartTween() override;

  const std::vector<rt::Vector3>& wayPoints() const { return _wayPoints; }

  bool isLooping = false;
  bool isPathClosed = false;

 private:
  std::vector<rt::Ref<rt::Transform>> _wayPointsTransform;
  rt::PathType _pathType = rt::PathType::Linear;
  int _loops = 0;
  float _lookAtSpeed = 0.1f;
  std::vector<rt::Vector3> _wayPoints;
  std::function<void()> endAction_;
};

}  // namespace ragshot::path
