/*
 * Stores a box's local center and full size, both unscaled, and reports each change through
 * ShapeChanged so that a registered collider is updated; BuildShape applies the scale.
 */
#pragma once

#include "runtime/physics/Collider.h"

namespace ragshot::rt {

class BoxCollider : public Clonable<BoxCollider, Collider> {
 public:
  Vector3 center() const { return center_; }
  void SetCenter(const Vector3& c) {
    center_ = c;
    ShapeChanged();
  }
  Vector3 size() const { return size_; }
  void SetSize(const Vector3& s) {
    size_ = s;
    ShapeChanged();
  }
  bool BuildShape(PhysicsBackend::Shape& out) const override;

 private:
  Vector3 center_;
  Vector3 size_ = Vector3::one();
};

}  // namespace ragshot::rt
