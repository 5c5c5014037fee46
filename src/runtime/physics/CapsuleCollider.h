#pragma once

#include "runtime/physics/Collider.h"

namespace ragshot::rt {

// A capsule along a local axis (0 x, 1 y, 2 z); `height` is end to end, caps included.
class CapsuleCollider : public Clonable<CapsuleCollider, Collider> {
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
  float height() const { return height_; }
  void SetHeight(float h) {
    height_ = h;
    ShapeChanged();
  }
  int direction() const { return direction_; }
  void SetDirection(int d) {
    direction_ = d;
    ShapeChanged();
  }
  bool BuildShape(PhysicsBackend::Shape& out) const override;

 private:
  Vector3 center_;
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

}  // namespace ragshot::rt
