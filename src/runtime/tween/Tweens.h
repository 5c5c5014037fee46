#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"
#include "runtime/tween/ITweenTarget.h"
#include "runtime/tween/TransformTweens.h"
#include "runtime/tween/TweenHandle.h"
#include "runtime/tween/TweenPath.h"

namespace ragshot::rt {

class Object;
class Transform;

// Starting tweens. Each call makes a tween that plays at once (after its delay) in the current
// runtime's TweenSystem and captures its start value when it starts. Tweens on a Transform
// die quietly with it; those on an ITweenTarget with its owner(). A missing or destroyed
// target is refused with one error line and an empty handle.
class Tweens {
 public:
  static TweenHandle Move(Transform* t, const Vector3& end, float duration);
  static TweenHandle Move(std::shared_ptr<ITweenTarget> target, const Vector3& end, float duration);
  static TweenHandle LocalMove(Transform* t, const Vector3& end, float duration);
  // To Euler angles in degrees.
  static TweenHandle Rotate(Transform* t, const Vector3& endEuler, float duration,
                            RotateMode mode = RotateMode::Fast);
  static TweenHandle Rotate(std::shared_ptr<ITweenTarget> target, const Vector3& endEuler,
                            float duration, RotateMode mode = RotateMode::Fast);
  static TweenHandle LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                                 RotateMode mode = RotateMode::Fast);
  static TweenHandle Scale(Transform* t, const Vector3& end, float duration);
  static TweenHandle Scale(Transform* t, float end, float duration);
  static TweenHandle Jump(Transform* t, const Vector3& end, float jumpPower, int numJumps,
                          float duration);
  static TweenHandle Jump(std::shared_ptr<ITweenTarget> target, const Vector3& end, float jumpPower,
                          int numJumps, float duration);
  static TweenHandle LookAt(Transform* t, const Vector3& point, float duration,
                            const Vector3& up = Vector3::up());
  // Through world waypoints, starting from where the target is when the tween starts.
  static TweenHandle Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                          PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                          int resolution = 10);
  static TweenHandle Path(std::shared_ptr<ITweenTarget> target, std::vector<Vector3> waypoints,
                          float duration, PathType type = PathType::Linear,
                          PathMode mode = PathMode::Full3D, int resolution = 10);
  static TweenHandle LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                               PathType type = PathType::Linear, PathMode mode = PathMode::Full3D,
                               int resolution = 10);

  // Values read and written through functions (link them with SetLink to the object that owns
  // what the functions touch).
  static TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float end,
                        float duration);
  static TweenHandle To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                        const Vector3& end, float duration);
  static TweenHandle To(std::function<Color()> getter, std::function<void(Color)> setter,
                        const Color& end, float duration);
  // From `from` to `to`, handing every value to `onValue`.
  static TweenHandle Value(float from, float to, float duration,
                           std::function<void(float)> onValue);

  static int KillAll(const Object* target, bool complete = false);
  static int KillAll(bool complete = false);
  static bool IsTweening(const Object* target);
  static int activeCount();
};

}  // namespace ragshot::rt
