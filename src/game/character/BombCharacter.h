#pragma once

#include <memory>
#include <vector>

#include "game/character/Character.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class CharacterJoint;
class Collider;
class Transform;
}  // namespace ragshot::rt

namespace ragshot {

class DefaultPosition;

// A bomb's passenger: rides kinematic in the capsule, is flung out in its rest pose when the
// bomb bursts, flies without gravity for a moment and then knocks down, breaks and sets off
// what it touches.
class BombCharacter : public character::Character {
 public:
  static constexpr float kPushCoef = 10;
  static constexpr float kGravityDelay = 0.75f;  // game seconds
  static constexpr float kRestSqrSpeed = 0.1f;   // below it a passenger may be put to rest
  static constexpr float kMinPush = 0.74f, kMaxPush = 1.1f;  // per-body spread of the push

  void Awake() override;

  // Flung along `velocityDir`, plus away from the capsule centre when `isDistribute`. Once.
  void Explosion(rt::Vector3 velocityDir, bool isDistribute);
  void ExplosionDirect(const rt::Vector3& velocityDir);
  // Back to the rest pose, every body free, pushed by v x coef (each limb by a random share).
  void MakeRagdoll2(const rt::Vector3& v, float coef);
  // Puts the figure to rest once it lies still: its bodies leave the physics world, its look
  // stays where it lies. True when it was put to rest.
  bool DisablePhysics();
  void SetGravity(bool on);

  // What the passenger's trigger touched.
  void OnTouch(rt::Collider* other);

  bool isRagDoll = false;
  bool isAtRest() const { return atRest_; }

  // Designer values.
  std::shared_ptr<DefaultPosition> _defaultPosition;
  std::vector<rt::Ref<rt::CharacterJoint>> _characterJoints;
  rt::Ref<rt::Transform> _bombCenter;

 private:
  rt::Routine GravityDelay();
  bool atRest_ = false;
};

}  // namespace ragshot
