/*
 * Walks the target's local position from point to point in fixed steps. Awake settles which
 * transform moves, Start chooses the first destination, and FixedUpdate advances and picks the
 * next one on arrival.
 */
#include "game/path/LocalMove.h"

#include "game/path/TracerInfo.h"
#include "game/path/TracerMoverSteps.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float LocalMove::TotalDistance() const { return _points ? _points->totalDistance() : 0; }

void LocalMove::Awake() {
  RequireTracer(*this, _points.get());
  if (!_target) _target = transform();
}

void LocalMove::Start() {
  // Cleared first, so a Start that gets no points leaves FixedUpdate idle.
  ready_ = false;
  const auto* points =
      TracerPointsForStart(*this, _points.get(), _initializeByFirstPoint, _target.get());
  if (!points) return;
  const auto& p = *points;
  if (_initializeByFirstPoint) {
    // The target is put on point 0, so the walk heads for point 1; this relies on the list holding
    // at least two points.
    _indexNextPoint = 1;
    _target->SetLocalPosition(p[0].position);
  } else {
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  ready_ = true;
}

void LocalMove::FixedUpdate() {
  if (!_isMoving || !_target || !ready_ || !_points || _points->points().empty()) return;
  rt::Transform* t = _target.get();
  // MoveTowards cannot overshoot: speed 10 with a 0.02 s step covers at most 0.2.
  rt::Vector3 at = rt::Vector3::MoveTowards(t->localPosition(), _nextPosition,
                                            _movingSpeed * rt::Time::fixedDeltaTime());
  t->SetLocalPosition(at);
  if (rt::Vector3::Distance(at, _nextPosition) >= kArriveDistance) return;
  // Snapping removes the leftover gap, so it does not carry into the next leg.
  t->SetLocalPosition(_nextPosition);
  const auto& p = _points->points();
  StepToNextPoint(_indexNextPoint, p.size(), _onPathEnd, _isLooping, _isMoving);
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
}

}  // namespace ragshot::path
