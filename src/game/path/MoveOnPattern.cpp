#include "game/path/MoveOnPattern.h"

#include <algorithm>

#include "game/path/TracerInfo.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float MoveOnPattern::TotalDistance() const { return _points ? _points->totalDistance() : 0; }

void MoveOnPattern::Awake() {
  if (!_points) {
    rt::Log::Error("You need add tracer info...");
    SetEnabled(false);
  }
  if (!_target) _target = transform();
}

void MoveOnPattern::Start() {
  if (!_points) {
    rt::Log::Error("You need add tracer info...");
    SetEnabled(false);
    return;
  }
  const auto& p = _points->points();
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
  if (_initializeByFirstPoint) {
    _indexNextPoint = 1;
    _target->SetPosition(p[0].position);
  } else {
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
  UpdateDistance();
  ready_ = true;
}

void MoveOnPattern::UpdateDistance() {
  rt::Vector3 from = _target ? _target->position() : transform()->position();
  _distanceToNext = rt::Vector3::Distance(from, _nextPosition);
  _directionMove = rt::Vector3::ClampMagnitude(_nextPosition - from, 1);
}

void MoveOnPattern::GoNext() {
  const auto& p = _points->points();
  _rangePosition += _target->position() - _nextPosition;
  ++_indexNextPoint;
  if (_indexNextPoint >= static_cast<int>(p.size())) {
    _onPathEnd.Invoke();
    if (!_isLooping) _isMoving = false;
    _indexNextPoint = 0;
  }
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
    t->SetPosition(t->position() + _directionMove * _distanceToNext);
  }
  _distanceToNext = std::max(0.0f, _distanceToNext - step * _directionMove.magnitude());
  if (_distanceToNext <= 0) GoNext();
}

}  // namespace ragshot::path
