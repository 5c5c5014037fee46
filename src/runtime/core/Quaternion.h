/*
 * Holds a rotation as four floats and composes, inverts and applies it to vectors. A
 * default-constructed value is identity. Products are not renormalised, so long chains of them
 * drift from unit length until normalized() is called. Rotating a vector assumes unit length,
 * while Inverse also copes with other lengths.
 */
#pragma once

#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// Rotations follow the engine convention the game was designed for: Euler angles in degrees,
// applied Z first, then X, then Y; read back in 0..360.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float angleDeg, const Vector3& axis);
  static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up());
  static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
  static Quaternion Inverse(const Quaternion& q) {
    float n = Dot(q, q);
    if (n < 1e-20f) return identity();
    // Dividing by the squared length keeps q * Inverse(q) at identity even when q isn't a unit
    // quaternion.
    return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
  }
  static Quaternion Normalize(const Quaternion& q);
  static float Dot(const Quaternion& a, const Quaternion& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  }
  // Angle in degrees between two rotations.
  static float Angle(const Quaternion& a, const Quaternion& b);
  static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
  static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDeg);

  // Euler angles in degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }
  void ToAngleAxis(float& angleDeg, Vector3& axis) const;

  // The right-hand operand acts first: (a * b) * v equals a * (b * v) for unit quaternions.
  Quaternion operator*(const Quaternion& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Expands q * v * conjugate(q) into two cross products. For 90 degrees about up and v = forward,
  // t is (1.414, 0, 0), and the sum is (1, 0, 0), which is right.
  Vector3 operator*(const Vector3& v) const {
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Compares components exactly, so q and -q differ here though they rotate alike; Angle treats
  // them as equal.
  constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace ragshot::rt
