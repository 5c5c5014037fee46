#pragma once

#include <cstdint>

#include "runtime/core/Vector3.h"
#include "runtime/physics/Bounds.h"
#include "runtime/physics/PhysicsBackend.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

class Rigidbody;
class PhysicsSystem;

// Base of the collision shapes. A collider belongs to the nearest Rigidbody on its object or a
// parent; without one it is static. It sits on its object's layer; a trigger reports overlaps
// (OnTriggerEnter/Stay/Exit) and never pushes.
class Collider : public Component {
 public:
  Collider() = default;
  Collider(const Collider& o) : Component(o), isTrigger_(o.isTrigger_) {}
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  void SetIsTrigger(bool trigger);
  // The body this collider is part of, null when static.
  Rigidbody* attachedRigidbody() const;
  // World-space box around the collider.
  Bounds bounds() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnLayerChanged() override;
  void OnTransformParentChanged() override;

  // The shape in world units, in the frame of this collider's transform (no scale).
  // False (with one error line) when the size is invalid.
  virtual bool BuildShape(PhysicsBackend::Shape& out) const = 0;

 protected:
  // A shape setting changed: rebuild the body.
  void ShapeChanged();

 private:
  friend class PhysicsSystem;
  bool isTrigger_ = false;
  Rigidbody* owner_ = nullptr;
  int staticBody_ = -1;
  bool registered_ = false;
  uint64_t serial_ = 0;  // order of registration, for deterministic event order
  // Whether any component that may handle physics messages sits on its objects, cached by
  // the objects' component counts.
  size_t listenerKey_ = static_cast<size_t>(-1);
  bool hasListener_ = true;
};

}  // namespace ragshot::rt
