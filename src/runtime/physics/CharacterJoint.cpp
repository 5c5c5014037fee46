/*
 * Passes joint settings on to the physics system, which does the actual joint work. OnEnable adds
 * the joint, and OnDisable or the destructor removes it. The setters store their value and call
 * Changed, which reaches the system only while registered_ is set, so a joint can be configured
 * before it is enabled.
 */
#include "runtime/physics/CharacterJoint.h"

#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"

namespace ragshot::rt {

// Only the settings are copied. jointId_, registered_ and rebuild_ start at their defaults, so the
// copy does not pass for a joint the system already holds.
CharacterJoint::CharacterJoint(const CharacterJoint& o)
    : Clonable<CharacterJoint>(o),
      connectedBody_(o.connectedBody_),
      anchor_(o.anchor_),
      axis_(o.axis_),
      swingAxis_(o.swingAxis_),
      lowTwist_(o.lowTwist_),
      highTwist_(o.highTwist_),
      swing1_(o.swing1_),
      swing2_(o.swing2_),
      connectedAnchor_(o.connectedAnchor_),
      autoConfigure_(o.autoConfigure_) {}

CharacterJoint::~CharacterJoint() {
  if (registered_)
    if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveJoint(this);
}

void CharacterJoint::Changed() {
  if (registered_)
    if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->JointChanged(this);
}

void CharacterJoint::SetConnectedBody(Rigidbody* body) {
  connectedBody_ = Ref<Rigidbody>(body);
  Changed();
}
void CharacterJoint::SetAnchor(const Vector3& a) {
  anchor_ = a;
  Changed();
}
void CharacterJoint::SetAxis(const Vector3& a) {
  axis_ = a;
  Changed();
}
void CharacterJoint::SetSwingAxis(const Vector3& a) {
  swingAxis_ = a;
  Changed();
}
void CharacterJoint::SetLowTwistLimit(SoftJointLimit l) {
  lowTwist_ = l;
  Changed();
}
void CharacterJoint::SetHighTwistLimit(SoftJointLimit l) {
  highTwist_ = l;
  Changed();
}
void CharacterJoint::SetSwing1Limit(SoftJointLimit l) {
  swing1_ = l;
  Changed();
}
void CharacterJoint::SetSwing2Limit(SoftJointLimit l) {
  swing2_ = l;
  Changed();
}
void CharacterJoint::SetConnectedAnchor(const Vector3& a) {
  connectedAnchor_ = a;
  Changed();
}
void CharacterJoint::SetAutoConfigureConnectedAnchor(bool on) {
  // Setting the same value again must not re-anchor the joint, so it ends here.
  if (on == autoConfigure_) return;
  autoConfigure_ = on;
  // Back on: the joint takes the bodies' current pose as its rest pose.
  if (on) Changed();
}

void CharacterJoint::OnEnable() { PhysicsSystem::Get().AddJoint(this); }
void CharacterJoint::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveJoint(this);
}

// A copied joint still refers to the source's connected body until the clone map is applied.
void CharacterJoint::RemapReferences(const CloneMap& map) { RemapRef(connectedBody_, map); }

}  // namespace ragshot::rt
