#include "game/path/LocalMove.h"

#include "game/path/TracerInfo.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::path {

float LocalMove::TotalDistance() const { return _points ? _points->totalDistance() : 0; }

void LocalMove::Awake() {
  if (!_points) {
    rt::Log::Error("You need add tracer info...");
    SetEnabled(false);
  }
  if (!_target) _target = transform();
}

void LocalMove::Start() {
  ready_ = false;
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
  rt::Vector3 at = rt::Vector3::MoveTowards(t->localPosition(), _nextPosition,
                                            _movingSpeed * rt::Time::fixedDeltaTime());
  t->SetLocalPosition(at);
  if (rt::Vector3::Distance(at, _nextPosition) >= kArriveDistance) return;
  t->SetLocalPosition(_nextPosition);
  const auto& p = _points->points();
  ++_indexNextPoint;
  if (_indexNextPoint >= static_cast<int>(p.size())) {
    _onPathEnd.Invoke();
    if (!_isLooping) _isMoving = false;
    _indexNextPoint = 0;
  }
  _nextPosition = p[static_cast<size_t>(_indexNextPoint)].position;
}

}  // namespace ragshot::path
