#pragma once

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Rigidbody;
class PhysicsSystem;

// Angle limit of a joint, in degrees.
struct SoftJointLimit {
  float limit = 0;
};

// A ball joint with a twist range around `axis` and swing ranges around `swingAxis` (swing1)
// and around axis x swingAxis (swing2), holding this object's body to `connectedBody`. It
// needs a Rigidbody on its own object. The joint's rest pose is the pose the two bodies have
// when it is made; switching `autoConfigureConnectedAnchor` off and on again re-anchors it to
// the bodies' current pose.
class CharacterJoint : public Clonable<CharacterJoint> {
 public:
  CharacterJoint() = default;
  CharacterJoint(const CharacterJoint& o);
  ~CharacterJoint() override;

  Rigidbody* connectedBody() const { return connectedBody_.get(); }
  void SetConnectedBody(Rigidbody* body);
  Vector3 anchor() const { return anchor_; }
  void SetAnchor(const Vector3& a);
  Vector3 axis() const { return axis_; }
  void SetAxis(const Vector3& a);
  Vector3 swingAxis() const { return swingAxis_; }
  void SetSwingAxis(const Vector3& a);
  SoftJointLimit lowTwistLimit() const { return lowTwist_; }
  void SetLowTwistLimit(SoftJointLimit l);
  SoftJointLimit highTwistLimit() const { return highTwist_; }
  void SetHighTwistLimit(SoftJointLimit l);
  SoftJointLimit swing1Limit() const { return swing1_; }
  void SetSwing1Limit(SoftJointLimit l);
  SoftJointLimit swing2Limit() const { return swing2_; }
  void SetSwing2Limit(SoftJointLimit l);
  // In the connected body's local space. Computed from `anchor` while auto-configured.
  Vector3 connectedAnchor() const { return connectedAnchor_; }
  void SetConnectedAnchor(const Vector3& a);
  bool autoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool enableCollision() const { return false; }

  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  friend class PhysicsSystem;
  void Changed();

  Ref<Rigidbody> connectedBody_;
  Vector3 anchor_;
  Vector3 axis_ = Vector3::right();
  Vector3 swingAxis_ = Vector3::up();
  SoftJointLimit lowTwist_{-20};
  SoftJointLimit highTwist_{70};
  SoftJointLimit swing1_{40};
  SoftJointLimit swing2_{40};
  Vector3 connectedAnchor_;
  bool autoConfigure_ = true;

  int jointId_ = -1;
  bool registered_ = false;
  bool rebuild_ = true;  // frames are taken from the current pose when built
};

}  // namespace ragshot::rt
