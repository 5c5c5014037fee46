/*
 * Moves by counting down the distance left on a leg instead of comparing positions. UpdateDistance
 * fixes a leg's direction and length once, FixedUpdate spends that length, and GoNext opens the
 * following leg. Any offset from the planned point is accumulated and added to later points.
 */
#include "game/path/MoveOnPattern.h"

#include <algorithm>

#include "game/path/TracerInfo.h"
#include "game/path/TracerMoverSteps.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float MoveOnPattern::TotalDistance() const { return _points ? _points->totalDistance() : 0; }

void MoveOnPattern::Awake() {
  RequireTracer(*this, _points.get());
  if (!_target) _target = transform();
}

void MoveOnPattern::Start() {
  const auto* points =
      TracerPointsForStart(*this, _points.get(), _initializeByFirstPoint, _target.get());
  if (!points) return;
  const auto& p = *points;
  if (_initializeByFirstPoint) {
    _indexNextPoint = 1;
    _target->SetPosition(p[0].position);
  } else {
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  // Needs the target placed and _nextPosition set, since it measures between them.
  UpdateDistance();
  ready_ = true;
}

void MoveOnPattern::UpdateDistance() {
  rt::Vector3 from = _target ? _target->position() : transform()->position();
  _distanceToNext = rt::Vector3::Distance(from, _nextPosition);
  // Legs longer than 1 get a unit direction, while shorter ones keep their length: a 0.5 leg at
  // speed 10 is walked at 5 units per second.
  _directionMove = rt::Vector3::ClampMagnitude(_nextPosition - from, 1);
}

void MoveOnPattern::GoNext() {
  const auto& p = _points->points();
  // Must run before _nextPosition changes: a target 1 unit right of its planned point shifts the
  // points that follow by 1 as well.
  _rangePosition += _target->position() - _nextPosition;
  StepToNextPoint(_indexNextPoint, p.size(), _onPathEnd, _isLooping, _isMoving);
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position + _rangePosition;
  if (_points->transformType() == TransformType::Local)
    _nextPosition = transform()->TransformDirection(_nextPosition);
  UpdateDistance();
}

void MoveOnPattern::FixedUpdate() {
  if (!_isMoving || !_target || !ready_ || !_points || _points->points().empty()) return;
  float step = rt::Time::fixedDeltaTime() * _movingSpeed;
  rt::Vector3 v = _directionMove * step;
  rt::Transform* t = _target.get();
  if (v.magnitude() < _distanceToNext) {
    t->SetPosition(t->position() + v);
  } else {
    // The last step is cut to the distance left: with 0.15 remaining and a 0.2 step, a unit
    // direction moves 0.15.
    t->SetPosition(t->position() + _directionMove * _distanceToNext);
  }
  _distanceToNext = std::max(0.0f, _distanceToNext - step * _directionMove.magnitude());
  // A zero-length leg reaches this at once and is passed in a single step.
  if (_distanceToNext <= 0) GoNext();
}

}  // namespace ragshot::path
