/*
 * Describes a sphere by centre and radius; each setter stores its value before calling
 * ShapeChanged(), so a rebuild started there reads the new one.
 */
#pragma once

#include "runtime/physics/Collider.h"

namespace ragshot::rt {

class SphereCollider : public Clonable<SphereCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
  }
  float radius() const { return radius_; }
  void SetRadius(float r) {
    radius_ = r;
    ShapeChanged();
  }
  bool BuildShape(PhysicsBackend::Shape& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
};

}  // namespace ragshot::rt
