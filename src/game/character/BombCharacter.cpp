/*
 * Keeps a passenger's bodies kinematic until the burst, then frees and pushes them once, with
 * gravity held back. Explosion and ExplosionDirect lead to MakeRagdoll2, which starts the gravity
 * delay; a touch on a handled layer turns gravity on sooner. Once the main body is slow enough,
 * DisablePhysics switches off joints, colliders and bodies for good.
 */
#include "game/character/BombCharacter.h"

#include "game/character/DefaultPosition.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/ExplodingObject.h"
#include "game/character/IDestroy.h"
#include "game/physic/Layers.h"
#include "runtime/core/Random.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void BombCharacter::Awake() {
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    if (rt::Rigidbody* rb = ref.get()) {
      rb->SetUseGravity(false);
      rb->SetIsKinematic(true);
    }
  }
}

// The offset from the centre is added in world units, so outer passengers fly apart faster. One
// sitting 2 units to the right gains 2 there, which kPushCoef turns into 20.
void BombCharacter::Explosion(rt::Vector3 velocityDir, bool isDistribute) {
  if (isDistribute) {
    if (rt::Transform* centre = _bombCenter.get())
      velocityDir += transform()->position() - centre->position();
  }
  ExplosionDirect(velocityDir);
}

void BombCharacter::ExplosionDirect(const rt::Vector3& velocityDir) {
  if (isRagDoll) return;
  MakeRagdoll2(velocityDir, kPushCoef);
  isRagDoll = true;
}

// isRB lets the push happen once, whichever caller comes first. With v of length 3 and coef 10 the
// main body gets a speed of 30 and each limb 22.2 to 33, which makes the figure tumble.
void BombCharacter::MakeRagdoll2(const rt::Vector3& v, float coef) {
  if (isRB) return;
  const DefaultPosition* rest = _defaultPosition.get();
  auto prepare = [](rt::Rigidbody* rb) {
    rb->SetIsKinematic(false);
    rb->SetInterpolation(rt::RigidbodyInterpolation::Interpolate);
    // The ride in the capsule is no part of the push.
    rb->SetVelocity(rt::Vector3::zero());
    rb->SetAngularVelocity(rt::Vector3::zero());
  };
  if (rt::Rigidbody* main = _rigidbody()) prepare(main);
  // Body 0 is skipped, and joint k - 1 goes with body k, so both lists must keep that order.
  for (size_t k = 1; k < _rigidbodies.size(); ++k) {
    rt::Rigidbody* rb = _rigidbodies[k].get();
    if (!rb) continue;
    if (rest && k < rest->defPos.defaultPositions.size()) {
      rb->transform()->SetLocalPosition(rest->defPos.defaultPositions[k]);
      rb->transform()->SetLocalEulerAngles(rest->defPos.defaultRotations[k]);
    }
    if (k - 1 < _characterJoints.size()) {
      // Switched off and on after the body has moved, so that the anchor is worked out from the
      // rest pose and not from the riding pose.
      if (rt::CharacterJoint* joint = _characterJoints[k - 1].get()) {
        joint->SetAutoConfigureConnectedAnchor(false);
        joint->SetAutoConfigureConnectedAnchor(true);
      }
    }
    prepare(rb);
    rb->AddForce(v * coef * rt::Random::Range(kMinPush, kMaxPush), rt::ForceMode::VelocityChange);
  }
  if (rt::Rigidbody* main = _rigidbody()) main->AddForce(v * coef, rt::ForceMode::VelocityChange);
  StartRoutine(GravityDelay());
  StartRoutine(MakeGray());
  isRB = true;
}

// Counts game time: at the burst's time scale of 0.15, the 0.75 seconds last 5 real ones.
rt::Routine BombCharacter::GravityDelay() {
  co_await rt::WaitForSeconds(kGravityDelay);
  SetGravity(true);
}

void BombCharacter::SetGravity(bool on) {
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies)
    if (rt::Rigidbody* rb = ref.get()) rb->SetUseGravity(on);
}

bool BombCharacter::DisablePhysics() {
  rt::Rigidbody* main = _rigidbody();
  if (atRest_) return true;
  // The limit is a squared speed, so 0.1 means about 0.32 units a second. Without a main body the
  // figure is never put to rest and stays in the bomb's list.
  if (!main || main->velocity().sqrMagnitude() >= kRestSqrSpeed) return false;
  // Leaves the world body by body; the figure keeps its last pose on screen.
  for (rt::CharacterJoint* joint : gameObject()->GetComponentsInChildren<rt::CharacterJoint>(true))
    joint->SetEnabled(false);
  for (rt::Collider* c : gameObject()->GetComponentsInChildren<rt::Collider>(true))
    c->SetEnabled(false);
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies)
    if (rt::Rigidbody* rb = ref.get()) rb->SetEnabled(false);
  atRest_ = true;
  return true;
}

void BombCharacter::OnTouch(rt::Collider* other) {
  if (!other) return;
  rt::GameObject* go = other->gameObject();
  switch (go->layer()) {
    case physic::Layers::EnemyPart: {
      // Gravity comes on even if the enemy is missing or already dead; only the attack depends on
      // a living one.
      SetGravity(true);
      auto* part = go->GetComponent<EnemyInteraction>();
      character::Enemy* enemy = part ? part->enemy() : nullptr;
      if (enemy && !enemy->isDead()) enemy->MakeAttack(rt::Vector3::zero());
      break;
    }
    case physic::Layers::Solid:
    case physic::Layers::Breakable:
      if (IDestroy* breakable = go->GetComponent<IDestroy>()) breakable->Destory();
      SetGravity(true);
      break;
    case physic::Layers::Explosive:
      if (auto* explosive = go->GetComponent<ExplodingObject>()) explosive->Explosion();
      SetGravity(true);
      break;
    default:
      break;
  }
}

}  // namespace ragshot
