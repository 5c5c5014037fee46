/*
 * Checks each request, builds the matching kind of tween and hands it to the TweenSystem. Calls on
 * a Transform wrap it with TargetOf and then follow the same route as those on an ITweenTarget:
 * Usable checks the target and duration, and Start registers the tween. To and Value have no
 * target and go through StartValue, which makes its own checks. A refused request returns an empty
 * handle and registers nothing. The kill and query calls use TryInstance, so asking about tweens
 * does not install a system.
 */
#include "runtime/tween/Tweens.h"

#include <cmath>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/PathTween.h"
#include "runtime/tween/TweenSystem.h"
#include "runtime/tween/ValueTween.h"

namespace ragshot::rt {

namespace {

// Gives null for a missing or destroyed Transform. Callers pass the result on unchecked, because
// Usable turns null away.
std::shared_ptr<ITweenTarget> TargetOf(Transform* t, const char* what) {
  if (!IsLive(t)) {
    Log::Error(std::string("Tweens.") + what + ": the target is missing or destroyed");
    return nullptr;
  }
  return std::make_shared<TransformTweenTarget>(t);
}

bool Usable(const std::shared_ptr<ITweenTarget>& target, float duration, const char* what) {
  // The order matters: each test guards the pointer that the next one follows.
  if (!target || !target->owner() || !target->owner()->IsAlive()) {
    Log::Error(std::string("Tweens.") + what + ": the target is missing or destroyed");
    return false;
  }
  // Written as a negation so that NaN fails too, since every comparison with NaN is false. Zero is
  // accepted; infinity passes the first test and needs its own.
  if (!(duration >= 0) || std::isinf(duration)) {
    Log::Error(std::string("Tweens.") + what + ": bad duration " + std::to_string(duration));
    return false;
  }
  return true;
}

// `target` is a plain pointer and is read before the tween is handed on, so it must still be alive
// on entry. Callers that moved their shared pointer into the tween rely on the tween holding it.
TweenHandle Start(std::shared_ptr<Tween> tween, const ITweenTarget* target) {
  // The update type is set before the tween is added, so the system's first walk already sees the
  // right one. Tweens without a target keep their default.
  if (target && target->wantsFixedStep()) tween->SetUpdate(TweenUpdate::Fixed);
  // Passes a copy, because the handle on the next line needs the pointer as well.
  TweenSystem::Instance().Add(tween);
  return TweenHandle(std::move(tween));
}

// The common route for tweens made from functions. T selects the ValueTween, and `what` names the
// public call in the error lines.
template <class T>
TweenHandle StartValue(std::function<T()> getter, std::function<void(T)> setter, const T& end,
                       float duration, const char* what) {
  if (!getter || !setter) {
    Log::Error(std::string("Tweens.") + what + ": the getter or the setter is missing");
    return {};
  }
  if (!(duration >= 0) || std::isinf(duration)) {
    Log::Error(std::string("Tweens.") + what + ": bad duration " + std::to_string(duration));
    return {};
  }
  // The null target means that no fixed step is chosen here.
  return Start(std::make_shared<ValueTween<T>>(std::move(getter), std::move(setter), end, duration),
               nullptr);
}

}  // namespace

TweenHandle Tweens::Move(Transform* t, const Vector3& end, float duration) {
  return Move(TargetOf(t, "Move"), end, duration);
}

TweenHandle Tweens::Move(std::shared_ptr<ITweenTarget> target, const Vector3& end, float duration) {
  if (!Usable(target, duration, "Move")) return {};
  // Both functions capture the shared pointer by value, so the target lives as long as they do.
  // ValueTween drops them in Release, which lets the target go. The owner is passed separately as
  // a plain pointer for the tween to link to.
  auto tw = std::make_shared<ValueTween<Vector3>>([target] { return target->position(); },
                                                  [target](Vector3 p) { target->SetPosition(p); },
                                                  end, duration, target->owner());
  return Start(std::move(tw), target.get());
}

TweenHandle Tweens::LocalMove(Transform* t, const Vector3& end, float duration) {
  auto target = TargetOf(t, "LocalMove");
  if (!Usable(target, duration, "LocalMove")) return {};
  // Same scheme as Move, but both functions use the local position; reading one space and writing
  // the other would make the target jump under a moved parent.
  auto tw = std::make_shared<ValueTween<Vector3>>(
      [target] { return target->localPosition(); },
      [target](Vector3 p) { target->SetLocalPosition(p); }, end, duration, target->owner());
  return Start(std::move(tw), target.get());
}

TweenHandle Tweens::Rotate(Transform* t, const Vector3& endEuler, float duration, RotateMode mode) {
  return Rotate(TargetOf(t, "Rotate"), endEuler, duration, mode);
}

TweenHandle Tweens::Rotate(std::shared_ptr<ITweenTarget> target, const Vector3& endEuler,
                           float duration, RotateMode mode) {
  if (!Usable(target, duration, "Rotate")) return {};
  // Taken before the move: afterwards `target` is null, yet Start still has to ask it about fixed
  // steps.
  const ITweenTarget* raw = target.get();
  // The last argument selects the space: false here for world rotation, true in LocalRotate.
  return Start(std::make_shared<RotateTween>(std::move(target), endEuler, duration, mode, false),
               raw);
}

TweenHandle Tweens::LocalRotate(Transform* t, const Vector3& endEuler, float duration,
                                RotateMode mode) {
  auto target = TargetOf(t, "LocalRotate");
  if (!Usable(target, duration, "LocalRotate")) return {};
  const ITweenTarget* raw = target.get();
  return Start(std::make_shared<RotateTween>(std::move(target), endEuler, duration, mode, true),
               raw);
}

TweenHandle Tweens::Scale(Transform* t, const Vector3& end, float duration) {
  auto target = TargetOf(t, "Scale");
  if (!Usable(target, duration, "Scale")) return {};
  auto tw = std::make_shared<ValueTween<Vector3>>([target] { return target->localScale(); },
                                                  [target](Vector3 s) { target->SetLocalScale(s); },
                                                  end, duration, target->owner());
  return Start(std::move(tw), target.get());
}

// Uniform scaling: an end of 2 becomes (2, 2, 2).
TweenHandle Tweens::Scale(Transform* t, float end, float duration) {
  return Scale(t, Vector3(end, end, end), duration);
}

TweenHandle Tweens::Jump(Transform* t, const Vector3& end, float jumpPower, int numJumps,
                         float duration) {
  return Jump(TargetOf(t, "Jump"), end, jumpPower, numJumps, duration);
}

TweenHandle Tweens::Jump(std::shared_ptr<ITweenTarget> target, const Vector3& end, float jumpPower,
                         int numJumps, float duration) {
  if (!Usable(target, duration, "Jump")) return {};
  const ITweenTarget* raw = target.get();
  return Start(
      std::make_shared<JumpTween>(std::move(target), end, jumpPower, numJumps, duration, false),
      raw);
}

TweenHandle Tweens::LookAt(Transform* t, const Vector3& point, float duration, const Vector3& up) {
  auto target = TargetOf(t, "LookAt");
  if (!Usable(target, duration, "LookAt")) return {};
  const ITweenTarget* raw = target.get();
  // The point is handed over as a value, so the tween does not follow an object that later moves
  // away from it.
  return Start(std::make_shared<LookAtTween>(std::move(target), point, duration, up), raw);
}

TweenHandle Tweens::Path(Transform* t, std::vector<Vector3> waypoints, float duration,
                         PathType type, PathMode mode, int resolution) {
  return Path(TargetOf(t, "Path"), std::move(waypoints), duration, type, mode, resolution);
}

TweenHandle Tweens::Path(std::shared_ptr<ITweenTarget> target, std::vector<Vector3> waypoints,
                         float duration, PathType type, PathMode mode, int resolution) {
  if (!Usable(target, duration, "Path")) return {};
  const ITweenTarget* raw = target.get();
  // The waypoints are moved through without a check here. The closing false means world space;
  // LocalPath passes true.
  return Start(std::make_shared<PathTween>(std::move(target), std::move(waypoints), duration, type,
                                           mode, resolution, false),
               raw);
}

TweenHandle Tweens::LocalPath(Transform* t, std::vector<Vector3> waypoints, float duration,
                              PathType type, PathMode mode, int resolution) {
  auto target = TargetOf(t, "LocalPath");
  if (!Usable(target, duration, "LocalPath")) return {};
  const ITweenTarget* raw = target.get();
  return Start(std::make_shared<PathTween>(std::move(target), std::move(waypoints), duration, type,
                                           mode, resolution, true),
               raw);
}

// The three overloads differ only in the value type, and all report errors under the name "To".
TweenHandle Tweens::To(std::function<float()> getter, std::function<void(float)> setter, float end,
                       float duration) {
  return StartValue<float>(std::move(getter), std::move(setter), end, duration, "To");
}

TweenHandle Tweens::To(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                       const Vector3& end, float duration) {
  return StartValue<Vector3>(std::move(getter), std::move(setter), end, duration, "To");
}

TweenHandle Tweens::To(std::function<Color()> getter, std::function<void(Color)> setter,
                       const Color& end, float duration) {
  return StartValue<Color>(std::move(getter), std::move(setter), end, duration, "To");
}

TweenHandle Tweens::Value(float from, float to, float duration,
                          std::function<void(float)> onValue) {
  // The getter returns the captured `from`, so the tween starts there whenever it begins. From 2
  // to 5, an eased 0.5 hands 3.5 to `onValue`. An empty `onValue` is refused as a missing setter.
  return StartValue<float>([from] { return from; }, std::move(onValue), to, duration, "Value");
}

int Tweens::KillAll(const Object* target, bool complete) {
  auto* s = TweenSystem::TryInstance();
  // With no system there are no tweens, so the answer is 0. A null target also gives 0, because
  // ForEachOf returns early.
  return s ? s->KillAll(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
  auto* s = TweenSystem::TryInstance();
  return s ? s->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
  auto* s = TweenSystem::TryInstance();
  return s && s->IsTweening(target);
}

int Tweens::activeCount() {
  auto* s = TweenSystem::TryInstance();
  return s ? s->activeCount() : 0;
}

}  // namespace ragshot::rt
