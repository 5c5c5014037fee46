/*
 * Runs a figure from its kinematic, animated state to a ragdoll. Initialize or SetPath sets it
 * walking; Update watches the ground and calls MakeAttack when it is lost, the same way in as an
 * outside hit. GoDown then hands the bodies to physics and sets _isDead, which stops both the
 * ground check and further hits.
 */
#include "game/character/Dummy.h"

#include "game/path/TracerInfo.h"
#include "game/path/TransformOnTracerInfo.h"
#include "runtime/animation/Animator.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::character {

void Dummy::Initialize() {
  if (rt::Animator* animator = _animator.get()) {
    // The controller is settled before the Walking trigger is set, so the trigger goes to the
    // controller that will run.
    if (_animation)
      animator->SetRuntimeAnimatorController(_animation);
    else
      _animation = animator->runtimeAnimatorController();
  }
  if (path::TransformOnTracerInfo* mover = _path.get()) {
    _enemyPath = mover->Points();
    if (rt::Animator* animator = _animator.get()) animator->SetTrigger("Walking");
  }
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    if (rt::Rigidbody* rb = ref.get()) {
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
    }
  }
}

void Dummy::SetPath(std::shared_ptr<path::TracerInfo> path) {
  // The lookup replaces any mover set earlier, even with null.
  _path = GetComponent<path::TransformOnTracerInfo>();
  path::TransformOnTracerInfo* mover = _path.get();
  if (!mover) {
    rt::Log::Error("'" + gameObject()->name() + "' has no path mover to walk its path");
    return;
  }
  mover->SetPoints(std::move(path));
  if (rt::Animator* animator = _animator.get()) animator->SetTrigger("Walking");
}

void Dummy::SetAnimation(std::shared_ptr<rt::AnimatorController> animation) {
  _animation = std::move(animation);
  if (rt::Animator* animator = _animator.get(); animator && _animation)
    animator->SetRuntimeAnimatorController(_animation);
}

void Dummy::Update() {
  if (_isDead || _groundLayer.value == 0) return;
  const rt::Vector3 origin = transform()->position() + rt::Vector3::up() * kGroundRayLift;
  // With the default length the ray runs 0.35 from 0.05 above the origin, so it still reaches 0.3
  // below it. On a miss the zero velocity adds no push and the figure just drops under gravity.
  if (!rt::Physics::Raycast(origin, rt::Vector3::down(), _detectionLength + kGroundRayLift,
                            _groundLayer.value, rt::QueryTriggerInteraction::Ignore))
    MakeAttack(rt::Vector3::zero());
}

void Dummy::MakeAttack(const rt::Vector3& velocity) {
  if (_isDead) return;
  GoDown(velocity);
}

void Dummy::GoDown(const rt::Vector3& velocity) {
  // MakeRagdoll multiplies by the time scale again. At scale 1 the factor is 0.25; at 0.3 it is
  // about 0.833, and times 0.3 gives 0.25 of the velocity once more. The test for zero avoids a
  // division by zero, and the push is then zero.
  const float scale = rt::Time::timeScale();
  // The push is tuned at full speed with a 0.02 s step; in slow motion it grows so the figure
  // still flies off at the same apparent speed.
  MakeRagdoll(velocity, scale > 0 ? 0.005f / (scale * 0.02f) : 0.25f);
  _isDead = true;
  // An animator or path mover left on would go on driving the figure against the physics.
  if (rt::Animator* animator = _animator.get()) animator->SetEnabled(false);
  if (path::TransformOnTracerInfo* mover = _path.get()) mover->SetEnabled(false);
}

}  // namespace ragshot::character
