#pragma once

#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// A half-line: an origin and a unit direction (normalised on construction; a zero direction
// stays zero, and ray casts refuse it).
struct Ray {
  Vector3 origin;
  Vector3 direction;

  Ray() = default;
  Ray(const Vector3& o, const Vector3& d) : origin(o), direction(d.normalized()) {}
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace ragshot::rt
