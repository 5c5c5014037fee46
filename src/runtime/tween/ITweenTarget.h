#pragma once

#include <memory>

#include "runtime/core/Object.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

class Transform;

// What a move, rotate, jump, look-at or path tween drives. The Transform adapter below is the
// default; other adapters plug in the same way, e.g. a kinematic rigid body that applies the
// pose with MovePosition/MoveRotation and asks to be driven in the fixed step:
//
//   class BodyTweenTarget : public ITweenTarget {
//     Vector3 position() const override { return body_->position(); }
//     void SetPosition(const Vector3& p) override { body_->MovePosition(p); }
//     ...
//     const Object* owner() const override { return body_; }
//     bool wantsFixedStep() const override { return true; }
//   };
//   Tweens::Move(std::make_shared<BodyTweenTarget>(body), end, 2);
//
// Every call happens on the main thread while `owner()` is alive: the tween checks the owner's
// life before each step and dies quietly (no callbacks) once it is destroyed.
class ITweenTarget {
 public:
  virtual ~ITweenTarget() = default;

  virtual Vector3 position() const = 0;
  virtual void SetPosition(const Vector3& p) = 0;
  virtual Quaternion rotation() const = 0;
  virtual void SetRotation(const Quaternion& q) = 0;
  // Local pose; targets without a parent space use the world pose.
  virtual Vector3 localPosition() const { return position(); }
  virtual void SetLocalPosition(const Vector3& p) { SetPosition(p); }
  virtual Quaternion localRotation() const { return rotation(); }
  virtual void SetLocalRotation(const Quaternion& q) { SetRotation(q); }
  virtual Vector3 localScale() const { return Vector3::one(); }
  virtual void SetLocalScale(const Vector3& /*s*/) {}

  // The engine object whose destruction ends the tween; KillAll(object) finds tweens by it.
  virtual const Object* owner() const = 0;
  // Tweens made on this target run in the fixed step (physics bodies) rather than per frame.
  virtual bool wantsFixedStep() const { return false; }
};

// Drives a Transform directly.
class TransformTweenTarget final : public ITweenTarget {
 public:
  explicit TransformTweenTarget(Transform* t) : transform_(t) {}

  Vector3 position() const override;
  void SetPosition(const Vector3& p) override;
  Quaternion rotation() const override;
  void SetRotation(const Quaternion& q) override;
  Vector3 localPosition() const override;
  void SetLocalPosition(const Vector3& p) override;
  Quaternion localRotation() const override;
  void SetLocalRotation(const Quaternion& q) override;
  Vector3 localScale() const override;
  void SetLocalScale(const Vector3& s) override;
  const Object* owner() const override;

  Transform* transform() const { return transform_; }

 private:
  Transform* transform_;
};

}  // namespace ragshot::rt
