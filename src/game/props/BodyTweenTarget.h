#pragma once

#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/Transform.h"
#include "runtime/tween/ITweenTarget.h"

namespace ragshot {

// Lets a tween drive a kinematic body through the physics step (MovePosition / MoveRotation),
// so what the body sweeps through feels it.
class BodyTweenTarget final : public rt::ITweenTarget {
 public:
  explicit BodyTweenTarget(rt::Rigidbody* body) : body_(body) {}
  rt::Vector3 position() const override { return body_->position(); }
  void SetPosition(const rt::Vector3& p) override { body_->MovePosition(p); }
  rt::Quaternion rotation() const override { return body_->transform()->rotation(); }
  void SetRotation(const rt::Quaternion& q) override { body_->MoveRotation(q); }
  const rt::Object* owner() const override { return body_; }
  bool wantsFixedStep() const override { return true; }

 private:
  rt::Rigidbody* body_;
};

}  // namespace ragshot
