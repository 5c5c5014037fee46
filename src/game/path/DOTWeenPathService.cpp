/*
 * Turns live waypoints into a list of positions and runs a linear-eased tween through them,
 * restarting from scratch on each StartTween.
 */
#include "game/path/DOTWeenPathService.h"

#include "runtime/core/Exceptions.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/Tweens.h"

namespace ragshot::path {

DOTWeenPathService::DOTWeenPathService(rt::Transform* objectToMove,
                                       const std::vector<rt::Transform*>& path, float duration,
                                       std::function<void()> endAction)
    : DOTWeenService(objectToMove, duration), endAction_(std::move(endAction)) {
  for (rt::Transform* t : path) {
    if (!rt::IsLive(t)) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'path')");
    _wayPointsTransform.emplace_back(t);
  }
  // Inside a constructor this resolves to this class's StartTween, even for a subclass. Both
  // looping flags are still false here, so setting them matters from the next StartTween.
  if (_playOnAwake) StartTween();
}

void DOTWeenPathService::StartTween() {
  StopTween();
  _wayPoints.clear();
  // Waypoints destroyed since construction are skipped.
  for (const auto& t : _wayPointsTransform)
    if (t) _wayPoints.push_back(t->position());
  bool closed = isLooping || isPathClosed;
  _tween = rt::Tweens::Path(_objectToMove.get(), _wayPoints, _duration, _pathType,
                            rt::PathMode::Full3D, 10)
               ->SetClosed(closed)
               ->SetLookAt(_lookAtSpeed)
               ->SetEase(rt::Ease::Linear)
               ->SetLoops(isLooping ? -1 : _loops)
               ->SetAutoKill(true);
  // The lambda holds its own copy, so the callback does not depend on this service outliving the
  // tween.
  auto endAction = endAction_;
  _tween->OnComplete([endAction] {
    if (endAction) endAction();
  });
}

}  // namespace ragshot::path
