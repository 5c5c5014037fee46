#pragma once

#include <memory>

#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::path {

class TracerInfo;

// Step-and-count along a path asset without turning. The points are world points; for a
// Local asset every later heading is turned by the mover's current rotation.
class MoveOnPattern : public rt::Component {
 public:
  bool isMoving() const { return _isMoving; }
  void SetIsMoving(bool moving) { _isMoving = moving; }
  float movingSpeed() const { return _movingSpeed; }
  void SetMovingSpeed(float speed) { _movingSpeed = speed; }
  rt::Event<>& onPathEnd() { return _onPathEnd; }
  void StopMoving() { _isMoving = false; }
  float TotalDistance() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  int indexNextPoint() const { return _indexNextPoint; }
  const rt::Vector3& nextPosition() const { return _nextPosition; }

  bool _isMoving = false;
  float _movingSpeed = 10;
  bool _isLooping = false;
  std::shared_ptr<TracerInfo> _points;
  bool _initializeByFirstPoint = true;
  rt::Ref<rt::Transform> _target;

 private:
  void UpdateDistance();
  void GoNext();

  rt::Vector3 _nextPosition;
  int _indexNextPoint = 0;
  rt::Vector3 _rangePosition;
  float _distanceToNext = 0;
  rt::Vector3 _directionMove;
  rt::Event<> _onPathEnd;
  bool ready_ = false;
};

}  // namespace ragshot::path
