/*
 * Runs a target through a list of points, one leg at a time. Initialize stores the points and
 * WakeUp prepares the first leg; FixedUpdate then advances the target and calls GoNext once the
 * leg's distance is used up. Heading, length and turn speed are worked out at the start of a leg
 * and not corrected on the way.
 */
#include "game/path/TransformOnPattern.h"

#include <algorithm>
#include <limits>

#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float TurnSpeed(float angle, float speed, float distance) {
  if (angle <= 0) return 0;
  if (distance <= 1e-6f) return std::numeric_limits<float>::infinity();
  // The leg takes distance / speed seconds, and the turn is spread over that time: 90 degrees over
  // 5 units at speed 10 give 180 degrees per second for 0.5 s.
  return angle * speed / distance;
}

const std::vector<PointInfo>& TransformOnPattern::points() const {
  static const std::vector<PointInfo> none;
  return points_ ? *points_ : none;
}

void TransformOnPattern::Initialize(const PointInfos& pointInfo) {
  if (!_target) _target = transform();
  if (!pointInfo) {
    rt::Log::Error("There is no points please add it for can make on trade.");
    return;
  }
  points_ = pointInfo;
  WakeUp();
}

void TransformOnPattern::OnMove(const PointInfos& pointInfo) {
  // A mover already under way keeps its path; new points are taken only once the flag is down.
  if (moveOnStart) return;
  if (!pointInfo) {
    rt::Log::Error("There is no points please add it for can make on trade.");
    return;
  }
  moveOnStart = true;
  Initialize(pointInfo);
}

void TransformOnPattern::EndPath() {
  _onPathEnd.Invoke();
  if (!_isLooping) moveOnStart = false;
}

void TransformOnPattern::WakeUp() {
  // Cleared first, so each early return below leaves FixedUpdate idle even if an earlier path was
  // running.
  ready_ = false;
  const std::vector<PointInfo>& p = points();
  if (p.empty()) {
    rt::Log::Error("No points for trace...");
    SetEnabled(false);
    return;
  }
  if (p.size() == 1 && _initializeByFirstPoint) {
    rt::Log::Error("There is just one point it's not enough");
    return;
  }
  if (!_target) {
    rt::Log::Info("No target right now ...");
    return;
  }
  _rangePosition = rt::Vector3::zero();
  if (_initializeByFirstPoint) {
    // The target is placed on point 0, so its first leg leads to point 1. The one-point check
    // above makes that index valid.
    _indexNextPoint = 1;
    _target->SetPositionAndRotation(p[0].position, p[0].rotation);
  } else {
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  _nextRotation = p[static_cast<size_t>(_indexNextPoint)].rotation;
  DefineRotateSpeed();
  UpdateDistance();
  ready_ = true;
}

void TransformOnPattern::UpdateDistance() {
  // Measured from the target (the mover itself unless another target is set), which is what
  // actually travels the leg.
  rt::Vector3 from = _target ? _target->position() : transform()->position();
  _distanceToNext = rt::Vector3::Distance(from, _nextPosition);
  _directionMove = rt::Vector3::ClampMagnitude(_nextPosition - from, 1);
}

void TransformOnPattern::DefineRotateSpeed() {
  if (!_target) return;
  float d = rt::Vector3::Distance(_target->position(), _nextPosition);
  float a = rt::Quaternion::Angle(_target->rotation(), _nextRotation);
  _rotateSpeed = TurnSpeed(a, _movingSpeed, d);
}

void TransformOnPattern::GoNext() {
  const std::vector<PointInfo>& p = points();
  _target->SetRotation(_nextRotation);
  // Carries the gap between the target and the planned point into the points that follow: with no
  // earlier shift, ending at x = 12 instead of 10 moves a next point at 20 to 22.
  _rangePosition += _target->position() - _nextPosition;
  ++_indexNextPoint;
  if (_indexNextPoint >= static_cast<int>(p.size())) {
    EndPath();
    _indexNextPoint = 0;
  }
  // Runs after the path's end too, so a stopped mover already has its leg to the first point
  // prepared when it is set moving again.
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position + _rangePosition;
  _nextRotation = p[static_cast<size_t>(_indexNextPoint)].rotation;
  DefineRotateSpeed();
  UpdateDistance();
}

void TransformOnPattern::FixedUpdate() {
  if (!moveOnStart || !_target || !ready_ || points().empty()) return;
  float dt = rt::Time::fixedDeltaTime();
  float step = dt * _movingSpeed;
  rt::Vector3 v = _directionMove * step;
  rt::Transform* t = _target.get();
  if (v.magnitude() < _distanceToNext) {
    t->SetPosition(t->position() + v);
  } else {
    t->SetPosition(t->position() + _directionMove * _distanceToNext);
  }
  // With 0.1 left and a step of 0.2 along a unit heading this gives 0, not -0.1, and GoNext runs
  // within the same physics step.
  _distanceToNext = std::max(0.0f, _distanceToNext - step * _directionMove.magnitude());
  t->SetRotation(rt::Quaternion::RotateTowards(t->rotation(), _nextRotation, _rotateSpeed * dt));
  if (_distanceToNext <= 0) GoNext();
}

}  // namespace ragshot::path
