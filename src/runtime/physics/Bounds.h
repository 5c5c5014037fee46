/*
 * Keeps a box as its center and half size, and derives the corners on demand for point tests,
 * overlap tests and growing.
 */
#pragma once

#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// An axis-aligned box in world space.
struct Bounds {
  Vector3 center;
  Vector3 extents;  // half the size

  Bounds() = default;
  Bounds(const Vector3& c, const Vector3& size) : center(c), extents(size * 0.5f) {}
  Vector3 size() const { return extents * 2.0f; }
  Vector3 min() const { return center - extents; }
  Vector3 max() const { return center + extents; }
  bool Contains(const Vector3& p) const {
    Vector3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
  }
  bool Intersects(const Bounds& o) const {
    Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
    // The comparisons are inclusive, so boxes that only share a face intersect.
    return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
           a1.z >= b0.z;
  }
  void Encapsulate(const Bounds& o) {
    // Both corners are computed before center changes, since min() and max() read it. In x, -1..1
    // joined with 2..4 gives center 1.5 and extents 2.5.
    Vector3 lo = Vector3::Min(min(), o.min()), hi = Vector3::Max(max(), o.max());
    center = (lo + hi) * 0.5f;
    extents = (hi - lo) * 0.5f;
  }
};

}  // namespace ragshot::rt
