/*
 * Copies the waypoint positions once at Start and plays a single eased path tween through them, at
 * once or when PlayTween is called.
 */
#include "game/character/PlayerMover.h"

#include "runtime/scene/Transform.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

void PlayerMover::Start() {
  _wayPoints.clear();
  // Unset waypoints are dropped, and moving a waypoint later does not change the path.
  for (const rt::Ref<rt::Transform>& t : _wayPointsTransform)
    if (t) _wayPoints.push_back(t->position());
  if (playOnAwake) PlayTween();
}

void PlayerMover::PlayTween() {
  // Two path tweens on one transform would fight over it.
  if (_testTween.IsActive()) _testTween.Kill();
  _testTween =
      rt::Tweens::Path(_target.get(), _wayPoints, _duration, _pathType, rt::PathMode::Full3D, 10);
  _testTween.SetClosed(closePath);
  if (_lookAt != 0) _testTween.SetLookAt(_lookAt);
  _testTween.SetEase(rt::Ease::InOutFlash);
  _testTween.SetLoops(1);
}

}  // namespace ragshot
