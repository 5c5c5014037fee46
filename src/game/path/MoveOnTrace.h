/*
 * Declares a path mover that also serves as a base: subclasses steer it through the public speed
 * and the protected path state. The accessors are not virtual and work on this class's own fields.
 */
#pragma once

#include <memory>

#include "game/path/TransformType.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::path {

class TracerInfo;

// Moves towards each point of a path asset in the asset's own space, snapping onto the point
// once within 0.05 and turning so that the turn ends on arrival.
class MoveOnTrace : public rt::Component {
 public:
  bool isMoving() const { return _isMoving; }
  void SetIsMoving(bool moving) { _isMoving = moving; }
  float movingSpeed() const { return _movingSpeed; }
  // On a DynamicMove this sets the current speed, not the base, and lasts until its next moving
  // step recomputes it; set before Start, it becomes the base.
  void SetMovingSpeed(float speed) { _movingSpeed = speed; }
  rt::Event<>& onPathEnd() { return _onPathEnd; }
  // Progress is kept, so moving again continues the same leg.
  void StopMoving() { _isMoving = false; }
  float TotalDistance() const;
  TransformType transformType() const { return _transformType; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;

  int indexNextPoint() const { return _indexNextPoint; }
  float rotateSpeed() const { return _rotateSpeed; }

  static constexpr float kArriveDistance = 0.05f;

  bool _isMoving = false;
  float _movingSpeed = 10;
  bool _isLooping = false;
  std::shared_ptr<TracerInfo> _points;
  // When false, the target stays where it is and heads for point 0 first.
  bool _initializeByFirstPoint = true;
  rt::Ref<rt::Transform> _target;

 protected:
  void DefineRotateSpeed();
  void GoNext();
  rt::Vector3 PositionOf(const rt::Transform* t) const;
  rt::Quaternion RotationOf(const rt::Transform* t) const;
  void Place(rt::Transform* t, const rt::Vector3& position) const;
  void Turn(rt::Transform* t, const rt::Quaternion& rotation) const;

  // Expressed in the space named by _transformType, like the rotation below.
  rt::Vector3 _nextPosition;
  rt::Quaternion _nextRotation;
  int _indexNextPoint = 0;
  // Degrees per second, recomputed for each leg.
  float _rotateSpeed = 0;
  rt::Event<> _onPathEnd;
  TransformType _transformType = TransformType::Global;

 private:
  // Private, so subclasses must call this class's Start to get moving.
  bool ready_ = false;
};

}  // namespace ragshot::path
