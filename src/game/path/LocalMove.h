/*
 * Holds the settings and progress of a mover that works purely in local positions. Settings are
 * public fields, while the destination and readiness are private and set by Start and FixedUpdate.
 */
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

// Moves the target's local position towards each point of a path asset, without turning.
class LocalMove : public rt::Component {
 public:
  bool isMoving() const { return _isMoving; }
  void SetIsMoving(bool moving) { _isMoving = moving; }
  float movingSpeed() const { return _movingSpeed; }
  void SetMovingSpeed(float speed) { _movingSpeed = speed; }
  rt::Event<>& onPathEnd() { return _onPathEnd; }
  // Keeps the index and destination, so SetIsMoving(true) resumes the same leg.
  void StopMoving() { _isMoving = false; }
  float TotalDistance() const;

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  int indexNextPoint() const { return _indexNextPoint; }

  // In local units; the gap must be strictly smaller than this to count as arrival.
  static constexpr float kArriveDistance = 0.05f;

  bool _isMoving = false;
  float _movingSpeed = 10;
  bool _isLooping = false;
  std::shared_ptr<TracerInfo> _points;
  bool _initializeByFirstPoint = true;
  // When left empty, Awake fills in this object's own transform.
  rt::Ref<rt::Transform> _target;

 private:
  rt::Vector3 _nextPosition;
  int _indexNextPoint = 0;
  rt::Event<> _onPathEnd;
  // True only after Start has found a destination.
  bool ready_ = false;
};

}  // namespace ragshot::path
