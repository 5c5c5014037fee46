#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Collider;
class PhysicsSystem;

// Axes a body may not move or turn along (world axes).
enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1 << 1,
  FreezePositionY = 1 << 2,
  FreezePositionZ = 1 << 3,
  FreezeRotationX = 1 << 4,
  FreezeRotationY = 1 << 5,
  FreezeRotationZ = 1 << 6,
  FreezePosition = (1 << 1) | (1 << 2) | (1 << 3),
  FreezeRotation = (1 << 4) | (1 << 5) | (1 << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints f) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(f)) == static_cast<uint32_t>(f);
}

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

enum class RigidbodyInterpolation { None, Interpolate };

// A simulated body. Dynamic bodies drive their transform; kinematic ones follow it (their
// velocity is derived from how it moves between steps). The colliders on this object and on
// children without a body of their own make up its shape.
class Rigidbody : public Clonable<Rigidbody> {
 public:
  Rigidbody() = default;
  Rigidbody(const Rigidbody& o);
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  bool isKinematic() const { return isKinematic_; }
  // Keeps the current pose either way.
  void SetIsKinematic(bool kinematic);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool use);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints c);
  // Fractions of its speed and spin the body loses each second, each in [0, 1): a body in
  // water, say.
  float linearDamping() const { return linearDamping_; }
  float angularDamping() const { return angularDamping_; }
  void SetDamping(float linear, float angular);
  RigidbodyInterpolation interpolation() const { return interpolation_; }
  void SetInterpolation(RigidbodyInterpolation i) { interpolation_ = i; }

  Vector3 velocity() const;
  void SetVelocity(const Vector3& v);
  Vector3 angularVelocity() const;  // radians per second
  void SetAngularVelocity(const Vector3& w);
  // The simulated pose (the transform may show an interpolated one).
  Vector3 position() const;
  Quaternion rotation() const;
  void SetPosition(const Vector3& p);
  void SetRotation(const Quaternion& q);

  void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
  void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
  // A push away from `position` falling off linearly to zero at `radius`; `upwardsModifier`
  // moves the push's origin that far below the body's position.
  void AddExplosionForce(float force, const Vector3& position, float radius,
                         float upwardsModifier = 0, ForceMode mode = ForceMode::Force);
  // Kinematic bodies: where to be after the next step.
  void MovePosition(const Vector3& p);
  void MoveRotation(const Quaternion& q);

  // Velocity as the last physics step began (what a collision that step began with).
  Vector3 velocityAtStepStart() const { return stepVelocity_; }

  bool IsSleeping() const;
  void WakeUp();
  void Sleep();

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

 private:
  friend class PhysicsSystem;
  friend class Collider;
  PhysicsSystem* System() const;
  int Body() const;  // builds the body when it is not there yet; -1 when inactive

  float mass_ = 1;
  bool isKinematic_ = false;
  bool useGravity_ = true;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  float linearDamping_ = 0, angularDamping_ = 0;
  RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;

  // Physics-system state.
  int bodyId_ = -1;
  bool registered_ = false;
  std::vector<Collider*> colliders_;  // shape index -> collider
  uint64_t writtenVersion_ = 0;       // transform version after the last write-back
  bool hasMove_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  Vector3 prevPosition_, currPosition_;
  Quaternion prevRotation_, currRotation_;
  int depth_ = 0;
  Rigidbody* parentBody_ = nullptr;  // nearest body above, written back first
  bool wrote_ = false;
  Vector3 stepVelocity_;  // at the start of the last step: what a collision began with
  bool showingInterpolated_ = false;
  uint64_t serial_ = 0;
};

}  // namespace ragshot::rt
