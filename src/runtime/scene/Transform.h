#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/core/Matrix4.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

// Self takes the argument along the transform's own axes, World along the world's.
enum class Space { World, Self };

// Position, rotation and scale of a GameObject, and its place in the hierarchy.
class Transform : public Component {
 public:
  Transform() = default;
  // Copies the pose only. The parent, children and version start fresh, so a copy is detached and
  // does not claim another transform's children.
  Transform(const Transform& o)
      : Component(o),
        localPosition_(o.localPosition_),
        localRotation_(o.localRotation_),
        localScale_(o.localScale_) {}

  Vector3 localPosition() const { return localPosition_; }
  void SetLocalPosition(const Vector3& p);
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q);
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s);
  Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

  Vector3 position() const;
  void SetPosition(const Vector3& p);
  Quaternion rotation() const;
  void SetRotation(const Quaternion& q);
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
  Vector3 lossyScale() const;

  // Rotates a unit axis, so scale does not affect the result.
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  void SetForward(const Vector3& f) { SetRotation(Quaternion::LookRotation(f)); }

  Matrix4 localToWorldMatrix() const;
  // Rebuilt and inverted on each call; keep the result when converting many points.
  Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(const Vector3& p) const;
  Vector3 InverseTransformPoint(const Vector3& p) const;
  // Applies rotation only and keeps the length, unlike TransformVector, which also scales.
  Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(const Vector3& d) const {
    return Quaternion::Inverse(rotation()) * d;
  }
  Vector3 TransformVector(const Vector3& v) const;

  void Translate(const Vector3& delta, Space space = Space::Self);
  void Rotate(const Vector3& eulerDeg, Space space = Space::Self);
  void RotateAround(const Vector3& point, const Vector3& axis, float angleDeg);
  void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up());
  // A null target leaves the rotation unchanged.
  void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up()) {
    if (target) LookAt(target->position(), worldUp);
  }

  Transform* parent() const { return parent_; }
  // Keeps the world pose when worldPositionStays, else keeps the local values.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root() const;
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* GetChild(int index) const;
  // This is the live list. Copy it before a loop that reparents or reorders children, as
  // GameObject::RefreshActiveInHierarchy does.
  const std::vector<Transform*>& children() const { return children_; }
  // Direct child by name, or a path "a/b/c".
  Transform* Find(const std::string& path) const;
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  bool IsChildOf(const Transform* other) const;

  // Bumped on every change of this transform's local pose; lets systems skip unchanged ones.
  uint64_t version() const { return version_; }

 private:
  friend class GameObject;
  friend class Runtime;
  // World values kept from the last read. Each is composed exactly as the walk up the
  // hierarchy would compose it, so a cached read gives the same bits as a fresh one.
  enum CacheBit : uint8_t {
    kPosition = 1,
    kRotation = 2,
    kScale = 4,
    kMatrix = 8,
    // Set on every transform that holds a cached value and on all its ancestors, so a change
    // only walks down as far as there is something to drop.
    kLinked = 16,
  };
  void Touch() {
    ++version_;
    DropWorldCache();
  }
  void Cached(uint8_t bit) const;
  void DropWorldCache();
  // A point in the parent's space brought into this transform's local space.
  Vector3 FromParent(const Vector3& inParent) const;
  std::vector<Transform*>* siblingList();

  Vector3 localPosition_;
  Quaternion localRotation_;
  Vector3 localScale_ = Vector3::one();
  // Derived from the local values above (declared after them so a copy recomputes them).
  Quaternion inverseLocalRotation_ = Quaternion::Inverse(localRotation_);
  bool unitScale_ = IsOne(localScale_);
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  uint64_t version_ = 0;
  mutable uint8_t cached_ = 0;
  mutable Vector3 worldPosition_;
  mutable Quaternion worldRotation_;
  mutable Vector3 lossyScale_;
  mutable Matrix4 localToWorld_;

  // Scaling by exactly one, or dividing by it, changes no bit: such steps are skipped.
  static bool IsOne(const Vector3& s) { return s.x == 1.0f && s.y == 1.0f && s.z == 1.0f; }
};

}  // namespace ragshot::rt
