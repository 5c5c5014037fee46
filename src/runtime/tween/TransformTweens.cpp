/*
 * Rotates, hops or turns a target, with one Tween subclass for each motion. All three capture the
 * target's state in Startup, so the motion begins from wherever the target is once the delay has
 * run out, and Apply computes each pose afresh from those captured values instead of adding to the
 * last frame. Rounding therefore does not build up, and Apply can be called for any progress in
 * any order.
 */
#include "runtime/tween/TransformTweens.h"

#include <cmath>

#include "runtime/tween/ValueTween.h"

namespace ragshot::rt {

using tween_detail::Mix;

// ---- rotate ---------------------------------------------------------------------------------

RotateTween::RotateTween(std::shared_ptr<ITweenTarget> target, const Vector3& endEuler,
                         float duration, RotateMode mode, bool local)
    : Tween(duration), target_(std::move(target)), end_(endEuler), mode_(mode), local_(local) {
  SetTarget(target_ ? target_->owner() : nullptr);
}

bool RotateTween::Startup() {
  if (!target_) return false;
  startRotation_ = local_ ? target_->localRotation() : target_->rotation();
  startEuler_ = startRotation_.eulerAngles();
  // These modes need no start angles: Apply turns the captured quaternion by a share of the
  // change, so the shortest route plays no part.
  if (mode_ == RotateMode::WorldAxisAdd || mode_ == RotateMode::LocalAxisAdd) {
    change_ = end_;
    return true;
  }
  if (isRelative()) {
    change_ = end_;
    return true;
  }
  change_ = end_ - startEuler_;
  bool shortest = shortest_.value_or(mode_ == RotateMode::Fast);
  // Going from 350 to 10 gives a change of -340, which DeltaAngle turns into 20, the short way
  // round.
  if (shortest)
    for (int i = 0; i < 3; ++i) change_[i] = Mathf::DeltaAngle(0, change_[i]);
  return true;
}

void RotateTween::Apply(float eased, int increments) {
  if (!target_) return;
  float k = static_cast<float>(increments);
  Quaternion q;
  switch (mode_) {
    case RotateMode::WorldAxisAdd:
      // The added turn stands on the left for the world or parent axes; in the next case it stands
      // on the right for the target's own.
      q = Quaternion::Euler(change_ * (k + eased)) * startRotation_;
      break;
    case RotateMode::LocalAxisAdd:
      q = startRotation_ * Quaternion::Euler(change_ * (k + eased));
      break;
    default: {
      // Blends Euler angles, not quaternions, so a change of 720 really spins twice.
      Vector3 a = startEuler_ + change_ * k;
      q = Quaternion::Euler(Mix(a, a + change_, eased));
    }
  }
  if (local_)
    target_->SetLocalRotation(q);
  else
    target_->SetRotation(q);
}

// ---- jump -----------------------------------------------------------------------------------

JumpTween::JumpTween(std::shared_ptr<ITweenTarget> target, const Vector3& end, float power,
                     int jumps, float duration, bool local)
    : Tween(duration),
      target_(std::move(target)),
      end_(end),
      power_(power),
      jumps_(jumps < 1 ? 1 : jumps),
      local_(local) {
  SetTarget(target_ ? target_->owner() : nullptr);
}

bool JumpTween::Startup() {
  if (!target_) return false;
  start_ = local_ ? target_->localPosition() : target_->position();
  // From here on end_ is absolute, which changeMagnitude and Apply rely on.
  if (isRelative()) end_ = start_ + end_;
  return true;
}

void JumpTween::Apply(float eased, int increments) {
  if (!target_) return;
  Vector3 offset = (end_ - start_) * static_cast<float>(increments);
  Vector3 p = Mix(start_ + offset, end_ + offset, eased);
  // Each hop is a parabola over its share of the way; the hops meet the line at whole shares.
  float hops = Mathf::Clamp01(eased) * static_cast<float>(jumps_);
  // With 2 jumps at eased 0.25, hops and u are both 0.5, so 4 * u * (1 - u) is 1 and the arc is at
  // its full power_. At eased 1, u is 0 and the target lands on the line.
  float u = hops - std::floor(hops);
  p.y += power_ * 4 * u * (1 - u);
  if (local_)
    target_->SetLocalPosition(p);
  else
    target_->SetPosition(p);
}

// ---- look at --------------------------------------------------------------------------------

LookAtTween::LookAtTween(std::shared_ptr<ITweenTarget> target, const Vector3& point, float duration,
                         const Vector3& up)
    : Tween(duration), target_(std::move(target)), point_(point), up_(up) {
  SetTarget(target_ ? target_->owner() : nullptr);
}

bool LookAtTween::Startup() {
  if (!target_) return false;
  start_ = target_->rotation();
  Vector3 dir = point_ - target_->position();
  // A point on top of the target gives no direction, so the rotation stays as it is.
  end_ = dir.sqrMagnitude() > 1e-12f ? Quaternion::LookRotation(dir, up_) : start_;
  return true;
}

void LookAtTween::Apply(float eased, int /*increments*/) {
  if (!target_) return;
  // Unclamped, so an overshooting ease can swing past the end.
  target_->SetRotation(eased == 1.0f ? end_ : Quaternion::SlerpUnclamped(start_, end_, eased));
}

}  // namespace ragshot::rt
