/*
 * Connects colliders to the physics system and turns box, sphere and capsule settings into backend
 * shapes. OnEnable registers the collider; trigger, layer, parent and size changes then all go
 * through ShapeChanged, and OnDisable or the destructor takes it out again. BuildShape applies the
 * transform's scale but not its position or rotation; bounds() starts from the same shape and adds
 * those two.
 */
#include "runtime/physics/Collider.h"

#include <cmath>
#include <cstdio>

#include "runtime/core/Log.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::rt {

namespace {

Vector3 Abs(const Vector3& v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

std::string Fmt(const Vector3& v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%g, %g, %g)", v.x, v.y, v.z);
  return buf;
}

void BadSize(const Collider* c, const std::string& what) {
  Log::Error(c->typeName() + " on '" + c->gameObject()->name() + "': " + what +
             "; the collider is left out of the physics");
}

}  // namespace

Collider::~Collider() {
  if (registered_)
    if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveCollider(this);
}

void Collider::SetIsTrigger(bool trigger) {
  if (trigger == isTrigger_) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

void Collider::ShapeChanged() {
  if (registered_)
    if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->ColliderChanged(this);
}

Rigidbody* Collider::attachedRigidbody() const {
  if (!registered_) return nullptr;
  // Placed by the physics system: its owner is known.
  if (owner_ || staticBody_ >= 0) return owner_;
  // Not placed yet, so the nearest registered body is looked up from this object towards the root.
  for (Transform* t = transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->registered_) return rb;
  return nullptr;
}

Bounds Collider::bounds() const {
  PhysicsBackend::Shape s;
  if (!BuildShape(s)) return Bounds(transform()->position(), Vector3::zero());
  Quaternion q = transform()->rotation() * s.rotation;
  Vector3 c = transform()->position() + transform()->rotation() * s.center;
  Vector3 local;
  using K = PhysicsBackend::Shape::Kind;
  if (s.kind == K::Box) {
    local = s.halfExtents;
  } else if (s.kind == K::Sphere) {
    return Bounds(c, Vector3::one() * (2 * s.radius));
  } else {
    // The two caps alone are 2 * radius long, so the half length never falls below the radius.
    float half = std::max(s.height * 0.5f, s.radius);
    local = {s.radius, s.radius, s.radius};
    local[s.direction] = half;
  }
  // Extents of a rotated box: sum of the absolute rotated axes.
  Vector3 ext = Abs(q * Vector3(local.x, 0, 0)) + Abs(q * Vector3(0, local.y, 0)) +
                Abs(q * Vector3(0, 0, local.z));
  // A box with half extents (1, 1, 1) turned 45 degrees around z gets 0.707 + 0.707 = 1.414 in x
  // and y, and keeps 1 in z.
  return Bounds(c, ext * 2.0f);
}

void Collider::OnEnable() { PhysicsSystem::Get().AddCollider(this); }
void Collider::OnDisable() {
  if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RemoveCollider(this);
}
void Collider::OnLayerChanged() { ShapeChanged(); }
void Collider::OnTransformParentChanged() { ShapeChanged(); }

bool BoxCollider::BuildShape(PhysicsBackend::Shape& out) const {
  // NaN passes the three sign tests, so isfinite has to catch it. A size of zero is accepted.
  if (size_.x < 0 || size_.y < 0 || size_.z < 0 || !std::isfinite(size_.sqrMagnitude())) {
    BadSize(this, "size " + Fmt(size_) + " is negative");
    return false;
  }
  Vector3 scale = transform()->lossyScale();
  out.kind = PhysicsBackend::Shape::Kind::Box;
  out.center = Vector3::Scale(center_, scale);
  // A negative scale mirrors the center but must not produce a negative extent, hence the Abs here
  // only.
  out.halfExtents = Abs(Vector3::Scale(size_, scale)) * 0.5f;
  return true;
}

bool SphereCollider::BuildShape(PhysicsBackend::Shape& out) const {
  if (radius_ < 0 || !std::isfinite(radius_)) {
    BadSize(this, "radius " + std::to_string(radius_) + " is negative");
    return false;
  }
  Vector3 s = Abs(transform()->lossyScale());
  out.kind = PhysicsBackend::Shape::Kind::Sphere;
  out.center = Vector3::Scale(center_, transform()->lossyScale());
  // A sphere can't be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3) becomes
  // 1.5.
  out.radius = radius_ * std::max({s.x, s.y, s.z});
  return true;
}

bool CapsuleCollider::BuildShape(PhysicsBackend::Shape& out) const {
  if (radius_ < 0 || height_ < 0 || !std::isfinite(radius_ + height_)) {
    BadSize(this, "radius " + std::to_string(radius_) + " or height " + std::to_string(height_) +
                      " is negative");
    return false;
  }
  if (direction_ < 0 || direction_ > 2) {
    BadSize(this, "direction " + std::to_string(direction_) + " is not 0, 1 or 2");
    return false;
  }
  Vector3 s = Abs(transform()->lossyScale());
  out.kind = PhysicsBackend::Shape::Kind::Capsule;
  out.center = Vector3::Scale(center_, transform()->lossyScale());
  out.direction = direction_;
  // The scales of the two axes across the capsule; for direction 1 these are z and x.
  float a = s[(direction_ + 1) % 3], b = s[(direction_ + 2) % 3];
  out.radius = radius_ * std::max(a, b);
  // With height 2 and radius 0.5 along y at scale (3, 1, 1), the radius becomes 1.5 and the height
  // is raised from 2 to 3 so that the caps still fit.
  out.height = std::max(height_ * s[direction_], 2 * out.radius);
  return true;
}

}  // namespace ragshot::rt
