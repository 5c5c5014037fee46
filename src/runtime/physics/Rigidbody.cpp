/*
 * Connects a body component to the physics world: settings are kept in the component, while
 * velocity, pose and sleep state are read from and written to the backend. Changed settings such
 * as mass or damping are stored first and then reported to the system. Calls that need the
 * simulated body fetch its id through Body(), which can build it on demand, and do nothing or
 * return a fallback when the id is -1. Kinematic moves are instead parked in member fields as a
 * pending pose.
 */
#include "runtime/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

// Only the settings are copied. Body id, registration and pending move keep their defaults, so a
// copy never shares the source's simulated body and has to be registered by its own OnEnable.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Clonable<Rigidbody>(o),
      mass_(o.mass_),
      isKinematic_(o.isKinematic_),
      useGravity_(o.useGravity_),
      constraints_(o.constraints_),
      linearDamping_(o.linearDamping_),
      angularDamping_(o.angularDamping_),
      interpolation_(o.interpolation_) {}

Rigidbody::~Rigidbody() {
  if (registered_)
    if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveRigidbody(this);
}

// Null until the component is registered, so setters called before that just store their value.
PhysicsSystem* Rigidbody::System() const { return registered_ ? PhysicsSystem::TryGet() : nullptr; }

int Rigidbody::Body() const {
  PhysicsSystem* s = System();
  return s ? s->EnsureBody(const_cast<Rigidbody*>(this)) : -1;
}

void Rigidbody::OnEnable() { PhysicsSystem::Get().AddRigidbody(this); }
void Rigidbody::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveRigidbody(this);
}
void Rigidbody::OnLayerChanged() {
  if (PhysicsSystem* s = System()) s->RigidbodyChanged(this);
}
void Rigidbody::OnTransformParentChanged() {
  if (PhysicsSystem* s = System()) s->HierarchyChanged();
}

void Rigidbody::SetMass(float mass) {
  // Written as a negated test so that NaN is refused too; `mass <= 0` would let it through.
  if (!(mass > 0)) {
    Log::Error("Rigidbody on '" + gameObject()->name() + "': mass " + std::to_string(mass) +
               " must be positive; the mass is unchanged");
    return;
  }
  mass_ = mass;
  if (PhysicsSystem* s = System()) s->RigidbodyChanged(this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (kinematic == isKinematic_) return;
  PhysicsSystem* s = System();
  // Fetched before the flag flips, because the branches below still need the pose held under the
  // old mode.
  int id = s ? s->EnsureBody(this) : -1;
  if (id >= 0) {
    // Keep the pose: a kinematic body was following its transform, a dynamic one drove it.
    Transform* t = transform();
    Vector3 p;
    Quaternion q;
    // Turning kinematic copies the simulated pose into the transform, which leads from now on.
    // Turning dynamic starts from a pending move target if there is one, otherwise from the
    // transform.
    if (kinematic) {
      s->backend().GetPose(id, p, q);
      t->SetPositionAndRotation(p, q);
    } else {
      p = hasMove_ ? movePosition_ : t->position();
      q = hasMove_ ? moveRotation_ : t->rotation();
    }
    hasMove_ = false;
    s->backend().SetPose(id, p, q);
    // Previous and current pose are made equal, leaving no gap between them to blend across.
    prevPosition_ = currPosition_ = p;
    prevRotation_ = currRotation_ = q;
    // Read after the transform write above, so the recorded version includes it.
    writtenVersion_ = t->version();
  }
  isKinematic_ = kinematic;
  if (s) s->RigidbodyChanged(this);
}

void Rigidbody::SetUseGravity(bool use) {
  if (use == useGravity_) return;
  useGravity_ = use;
  if (PhysicsSystem* s = System()) s->RigidbodyChanged(this);
}

void Rigidbody::SetDamping(float linear, float angular) {
  // All of it would stop the body dead in one step.
  auto fraction = [](float f) { return f > 0 ? std::min(f, 0.999f) : 0.0f; };
  // Clamped before the comparison, so repeating an out-of-range value counts as no change: 1.5
  // becomes 0.999, while -0.2 and NaN become 0.
  linear = fraction(linear);
  angular = fraction(angular);
  if (linear == linearDamping_ && angular == angularDamping_) return;
  linearDamping_ = linear;
  angularDamping_ = angular;
  if (PhysicsSystem* s = System()) s->RigidbodyChanged(this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints c) {
  if (c == constraints_) return;
  constraints_ = c;
  if (PhysicsSystem* s = System()) s->RigidbodyChanged(this);
}

Vector3 Rigidbody::velocity() const {
  int id = Body();
  return id >= 0 ? System()->backend().GetVelocity(id) : Vector3::zero();
}
void Rigidbody::SetVelocity(const Vector3& v) {
  if (int id = Body(); id >= 0) System()->backend().SetVelocity(id, v);
}
Vector3 Rigidbody::angularVelocity() const {
  int id = Body();
  return id >= 0 ? System()->backend().GetAngularVelocity(id) : Vector3::zero();
}
void Rigidbody::SetAngularVelocity(const Vector3& w) {
  if (int id = Body(); id >= 0) System()->backend().SetAngularVelocity(id, w);
}

Vector3 Rigidbody::position() const {
  int id = Body();
  if (id < 0) return transform()->position();
  Vector3 p;
  Quaternion q;
  System()->backend().GetPose(id, p, q);
  return p;
}
Quaternion Rigidbody::rotation() const {
  int id = Body();
  if (id < 0) return transform()->rotation();
  Vector3 p;
  Quaternion q;
  System()->backend().GetPose(id, p, q);
  return q;
}
void Rigidbody::SetPosition(const Vector3& p) {
  int id = Body();
  if (id < 0) return;
  // The backend takes a whole pose, so the current rotation is read back and passed along
  // unchanged.
  Quaternion q = rotation();
  System()->backend().SetPose(id, p, q);
  prevPosition_ = currPosition_ = p;
}
void Rigidbody::SetRotation(const Quaternion& q) {
  int id = Body();
  if (id < 0) return;
  Vector3 p = position();
  System()->backend().SetPose(id, p, q);
  prevRotation_ = currRotation_ = q;
}

void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
  int id = Body();
  if (id < 0 || isKinematic_) return;
  PhysicsBackend& b = System()->backend();
  switch (mode) {
    case ForceMode::Force:
      b.ApplyForce(id, f);
      break;
    case ForceMode::Acceleration:
      // Scaling by mass cancels the body's own: an acceleration of 10 on mass 2 applies a force of
      // 20.
      b.ApplyForce(id, f * mass_);
      break;
    case ForceMode::Impulse:
      b.ApplyImpulse(id, f);
      break;
    case ForceMode::VelocityChange:
      b.SetVelocity(id, b.GetVelocity(id) + f);
      break;
  }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
  int id = Body();
  if (id < 0 || isKinematic_) return;
  PhysicsBackend& b = System()->backend();
  switch (mode) {
    case ForceMode::Force:
      b.ApplyTorque(id, t);
      break;
    case ForceMode::Impulse:
      b.ApplyTorqueImpulse(id, t);
      break;
    case ForceMode::Acceleration:
      // Changes the spin directly, so no inertia is needed: 10 rad/s² at a 0.02 s step adds 0.2
      // rad/s.
      b.SetAngularVelocity(id, b.GetAngularVelocity(id) + t * Time::fixedDeltaTime());
      break;
    case ForceMode::VelocityChange:
      b.SetAngularVelocity(id, b.GetAngularVelocity(id) + t);
      break;
  }
}

// Distance is measured from the lowered origin, so `upwards` affects falloff as well as direction.
// With force 100, radius 10, upwards 3 and a body 4 to the side of `at`, the offset is (4, 3, 0),
// the distance 5, the falloff 0.5 and the push (40, 30, 0). A radius of zero or less means full
// force at any distance, and a body at the origin is pushed straight up.
void Rigidbody::AddExplosionForce(float force, const Vector3& at, float radius, float upwards,
                                  ForceMode mode) {
  Vector3 origin = at - Vector3::up() * upwards;
  Vector3 d = position() - origin;
  float dist = d.magnitude();
  if (radius > 0 && dist > radius) return;
  float falloff = radius > 0 ? 1.0f - dist / radius : 1.0f;
  Vector3 dir = dist > 1e-5f ? d / dist : Vector3::up();
  AddForce(dir * (force * falloff), mode);
}

void Rigidbody::MovePosition(const Vector3& p) {
  if (!isKinematic_) {
    SetPosition(p);
    return;
  }
  // The first move call fills the other half of the pose from the transform; later ones leave it
  // alone, so MovePosition and MoveRotation combine in either order.
  if (!hasMove_) moveRotation_ = transform()->rotation();
  hasMove_ = true;
  movePosition_ = p;
}

void Rigidbody::MoveRotation(const Quaternion& q) {
  if (!isKinematic_) {
    SetRotation(q);
    return;
  }
  if (!hasMove_) movePosition_ = transform()->position();
  hasMove_ = true;
  moveRotation_ = q;
}

bool Rigidbody::IsSleeping() const {
  int id = Body();
  return id >= 0 && System()->backend().IsSleeping(id);
}
void Rigidbody::WakeUp() {
  if (int id = Body(); id >= 0) System()->backend().WakeUp(id);
}
void Rigidbody::Sleep() {
  if (int id = Body(); id >= 0) System()->backend().Sleep(id);
}

}  // namespace ragshot::rt
