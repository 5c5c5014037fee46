#pragma once

#include <cstdint>

#include "runtime/core/Object.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Transform;

// Where a follow offset is measured.
enum class FollowSpace {
  World,   // target position + offset
  Target,  // the offset turns with the target
};

// A framing of the scene that the camera brain can take. Its own Transform is its pose: with
// a Follow target the position is placed at the target plus the offset, with a LookAt target
// the rotation aims at it (both damped); without them the Transform stays where code put it.
// It is a candidate while its GameObject is active and the component enabled.
class VirtualCamera : public Clonable<VirtualCamera> {
 public:
  VirtualCamera() = default;
  VirtualCamera(const VirtualCamera& o);

  int priority() const { return priority_; }
  void SetPriority(int p) { priority_ = p; }
  Transform* follow() const { return follow_.get(); }
  void SetFollow(Transform* t) { follow_ = t; }
  Transform* lookAt() const { return lookAt_.get(); }
  void SetLookAt(Transform* t) { lookAt_ = t; }
  Vector3 followOffset() const { return followOffset_; }
  void SetFollowOffset(const Vector3& v) { followOffset_ = v; }
  FollowSpace followSpace() const { return followSpace_; }
  void SetFollowSpace(FollowSpace s) { followSpace_ = s; }
  // Aimed point relative to the LookAt target (in its space).
  Vector3 lookAtOffset() const { return lookAtOffset_; }
  void SetLookAtOffset(const Vector3& v) { lookAtOffset_ = v; }
  // Seconds to close most (95%) of the gap; 0 snaps.
  float positionDamping() const { return positionDamping_; }
  void SetPositionDamping(float s) { positionDamping_ = s < 0 ? 0 : s; }
  float aimDamping() const { return aimDamping_; }
  void SetAimDamping(float s) { aimDamping_ = s < 0 ? 0 : s; }
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float deg) { fieldOfView_ = deg; }

  // Candidate for the brain: active object and enabled component.
  bool isActive() const { return isActiveAndEnabled(); }
  // Raises this camera above others of its priority, as if just activated.
  void Prioritize();
  uint64_t activationStamp() const { return stamp_; }

  // Places the transform for this frame (damped unless just activated).
  void UpdateState(float dt);
  // The next update snaps to the framing without damping.
  void InvalidateState() { stateValid_ = false; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

 private:
  int priority_ = 10;
  Ref<Transform> follow_;
  Ref<Transform> lookAt_;
  Vector3 followOffset_{0, 0, -10};
  FollowSpace followSpace_ = FollowSpace::World;
  Vector3 lookAtOffset_;
  float positionDamping_ = 0;
  float aimDamping_ = 0;
  float fieldOfView_ = 60;
  uint64_t stamp_ = 0;
  bool stateValid_ = false;
};

}  // namespace ragshot::rt
