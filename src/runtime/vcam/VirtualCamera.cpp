/*
 * Each frame the camera's transform moves towards a wanted pose computed from its targets, by a
 * share that depends on the damping and the time step. Enabling takes a new activation stamp,
 * requests a snap and registers with the system, which then calls UpdateState before the brains
 * read the pose.
 */
#include "runtime/vcam/VirtualCamera.h"

#include <cmath>

#include "runtime/scene/Transform.h"
#include "runtime/vcam/VirtualCameraSystem.h"

namespace ragshot::rt {

// The stamp and the snap state are not copied, so a clone takes its own stamp when enabled and
// snaps on its first update.
VirtualCamera::VirtualCamera(const VirtualCamera& o)
    : Clonable<VirtualCamera>(o),
      priority_(o.priority_),
      follow_(o.follow_),
      lookAt_(o.lookAt_),
      followOffset_(o.followOffset_),
      followSpace_(o.followSpace_),
      lookAtOffset_(o.lookAtOffset_),
      positionDamping_(o.positionDamping_),
      aimDamping_(o.aimDamping_),
      fieldOfView_(o.fieldOfView_) {}

void VirtualCamera::Awake() { VirtualCameraSystem::Instance(); }

void VirtualCamera::OnEnable() {
  Prioritize();
  stateValid_ = false;
  VirtualCameraSystem::Instance().Register(this);
}

void VirtualCamera::OnDisable() {
  // TryInstance is used so that disabling during shutdown does not create a new system.
  if (auto* sys = VirtualCameraSystem::TryInstance()) sys->Unregister(this);
}

void VirtualCamera::Prioritize() { stamp_ = VirtualCameraSystem::NextStamp(); }

void VirtualCamera::RemapReferences(const CloneMap& map) {
  RemapRef(follow_, map);
  RemapRef(lookAt_, map);
}

namespace {
// Share of the remaining gap to close this step, so that `damping` seconds close 95%.
float DampFactor(float damping, float dt) {
  if (damping <= 0) return 1.0f;
  // exp(-3) is about 0.05, hence the 95%. With 1 second of damping, a 0.1 s step closes about 26%
  // of the gap; a zero step closes none.
  return 1.0f - std::exp(-3.0f * dt / damping);
}
}  // namespace

void VirtualCamera::UpdateState(float dt) {
  Transform* t = transform();
  const bool snap = !stateValid_;
  // The snap is used up even when no target is set, so a target assigned later is approached with
  // damping.
  stateValid_ = true;
  if (Transform* f = follow_.get()) {
    // With the target at the origin turned 180 degrees about y, an offset of (0, 0, -10) gives z =
    // 10 in Target space and z = -10 in World space.
    Vector3 want = followSpace_ == FollowSpace::Target
                       ? f->position() + f->rotation() * followOffset_
                       : f->position() + followOffset_;
    float k = snap ? 1.0f : DampFactor(positionDamping_, dt);
    t->SetPosition(Vector3::LerpUnclamped(t->position(), want, k));
  }
  // Aiming comes after the move because the direction is taken from the new position.
  if (Transform* l = lookAt_.get()) {
    Vector3 aim = l->position() + l->rotation() * lookAtOffset_;
    Vector3 dir = aim - t->position();
    // With the aim point practically at the camera there is no direction to look along, so the
    // rotation is kept.
    if (dir.sqrMagnitude() > 1e-10f) {
      Quaternion want = Quaternion::LookRotation(dir);
      float k = snap ? 1.0f : DampFactor(aimDamping_, dt);
      t->SetRotation(Quaternion::Slerp(t->rotation(), want, k));
    }
  }
}

}  // namespace ragshot::rt
