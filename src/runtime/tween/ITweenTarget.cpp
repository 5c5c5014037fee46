/*
 * Lets tweens drive a Transform by passing each pose read and write straight to it. The adapter
 * keeps no pose of its own, so a read reflects whatever else has moved the Transform meanwhile.
 */
#include "runtime/tween/ITweenTarget.h"

#include "runtime/scene/Transform.h"

namespace ragshot::rt {

Vector3 TransformTweenTarget::position() const { return transform_->position(); }
void TransformTweenTarget::SetPosition(const Vector3& p) { transform_->SetPosition(p); }
Quaternion TransformTweenTarget::rotation() const { return transform_->rotation(); }
void TransformTweenTarget::SetRotation(const Quaternion& q) { transform_->SetRotation(q); }
Vector3 TransformTweenTarget::localPosition() const { return transform_->localPosition(); }
void TransformTweenTarget::SetLocalPosition(const Vector3& p) { transform_->SetLocalPosition(p); }
Quaternion TransformTweenTarget::localRotation() const { return transform_->localRotation(); }
void TransformTweenTarget::SetLocalRotation(const Quaternion& q) {
  transform_->SetLocalRotation(q);
}
Vector3 TransformTweenTarget::localScale() const { return transform_->localScale(); }
void TransformTweenTarget::SetLocalScale(const Vector3& s) { transform_->SetLocalScale(s); }
// The Transform is its own owner, so destroying it ends the tween. Converting to Object needs the
// full Transform definition, which the header only forward-declares.
const Object* TransformTweenTarget::owner() const { return transform_; }

}  // namespace ragshot::rt
