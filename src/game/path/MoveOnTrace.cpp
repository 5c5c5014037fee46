/*
 * Moves and turns the target along a tracer's points, in world or local space as the asset says.
 * PositionOf, RotationOf, Place and Turn hide that choice, so the stepping code is written once.
 * Start and GoNext each set a destination and then its turn rate; FixedUpdate uses both until
 * arrival.
 */
#include "game/path/MoveOnTrace.h"

#include "game/path/TracerInfo.h"
#include "game/path/TracerMoverSteps.h"
#include "game/path/TransformOnPattern.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float MoveOnTrace::TotalDistance() const { return _points ? _points->totalDistance() : 0; }

// Must read the same space that Place writes, or distances to _nextPosition would mix world and
// local coordinates.
rt::Vector3 MoveOnTrace::PositionOf(const rt::Transform* t) const {
  return _transformType == TransformType::Global ? t->position() : t->localPosition();
}

rt::Quaternion MoveOnTrace::RotationOf(const rt::Transform* t) const {
  return _transformType == TransformType::Global ? t->rotation() : t->localRotation();
}

void MoveOnTrace::Place(rt::Transform* t, const rt::Vector3& position) const {
  if (_transformType == TransformType::Global) {
    t->SetPosition(position);
  } else {
    t->SetLocalPosition(position);
  }
}

void MoveOnTrace::Turn(rt::Transform* t, const rt::Quaternion& rotation) const {
  if (_transformType == TransformType::Global) {
    t->SetRotation(rotation);
  } else {
    t->SetLocalRotation(rotation);
  }
}

void MoveOnTrace::Awake() {
  // The space is read once here; without a tracer it stays at its Global default.
  if (RequireTracer(*this, _points.get())) _transformType = _points->transformType();
  if (!_target) _target = transform();
}

void MoveOnTrace::Start() {
  // A repeated Start that gets no points must not go on with the old destination.
  ready_ = false;
  const auto* points =
      TracerPointsForStart(*this, _points.get(), _initializeByFirstPoint, _target.get());
  if (!points) return;
  const auto& p = *points;
  if (_initializeByFirstPoint) {
    _indexNextPoint = 1;
    Place(_target.get(), p[0].position);
    Turn(_target.get(), p[0].rotation);
  } else {
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  _nextRotation = p[static_cast<size_t>(_indexNextPoint)].rotation;
  // Comes after placing the target and setting the destination, because it measures the gap
  // between the two.
  DefineRotateSpeed();
  ready_ = true;
}

void MoveOnTrace::DefineRotateSpeed() {
  if (!_target) return;
  float d = rt::Vector3::Distance(PositionOf(_target.get()), _nextPosition);
  float a = rt::Quaternion::Angle(RotationOf(_target.get()), _nextRotation);
  // Computed once per leg from the current speed, so a speed change midway leaves the turn rate
  // alone until the next point. To turn 90 degrees over 5 units at speed 10, a leg lasts 0.5 s and
  // needs 180 degrees per second.
  _rotateSpeed = TurnSpeed(a, _movingSpeed, d);
}

void MoveOnTrace::GoNext() {
  const auto& p = _points->points();
  // Snapping comes before StepToNextPoint, so the new leg is measured from the exact point and not
  // from up to 0.05 short of it.
  Turn(_target.get(), _nextRotation);
  Place(_target.get(), _nextPosition);
  StepToNextPoint(_indexNextPoint, p.size(), _onPathEnd, _isLooping, _isMoving);
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  _nextRotation = p[static_cast<size_t>(_indexNextPoint)].rotation;
  DefineRotateSpeed();
}

void MoveOnTrace::FixedUpdate() {
  if (!_isMoving || !_target || !ready_ || !_points || _points->points().empty()) return;
  float dt = rt::Time::fixedDeltaTime();
  rt::Transform* t = _target.get();
  rt::Vector3 at = rt::Vector3::MoveTowards(PositionOf(t), _nextPosition, _movingSpeed * dt);
  Place(t, at);
  // With 0.24 left and a 0.2 step, 0.04 remains, so the point is taken in this same step.
  if (rt::Vector3::Distance(at, _nextPosition) < kArriveDistance) {
    GoNext();
    // Stopped on the last point: it keeps that point's rotation.
    if (!_isMoving) return;
  }
  // After an arrival this already turns towards the new point, at the new rate.
  Turn(t, rt::Quaternion::RotateTowards(RotationOf(t), _nextRotation, _rotateSpeed * dt));
}

}  // namespace ragshot::path
