/*
 * Rescales the inherited speed after each move, so a curve value takes effect one step later: 0.5
 * on a base of 10 moves the next step at 5.
 */
#include "game/path/DynamicMove.h"

#include "runtime/time/Time.h"

namespace ragshot::path {

void DynamicMove::Start() {
  MoveOnTrace::Start();
  _time = 0;
  // Zero means unsubscribed; the check stops a second Start from subscribing twice.
  if (pathEndId_ == 0) pathEndId_ = _onPathEnd.Subscribe([this] { _time = 0; });
  _movingSpeed = MoveOnTrace::_movingSpeed;
}

void DynamicMove::FixedUpdate() {
  MoveOnTrace::FixedUpdate();
  if (!_isMoving || !_target) return;
  _time += rt::Time::fixedDeltaTime();
  MoveOnTrace::_movingSpeed = _movingSpeedGraph.Evaluate(_time) * _movingSpeed;
}

void DynamicMove::OnDestroy() {
  if (pathEndId_ != 0) _onPathEnd.Unsubscribe(pathEndId_);
  pathEndId_ = 0;
}

}  // namespace ragshot::path
