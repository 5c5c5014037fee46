#pragma once

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// Column-major 4x4 matrix (m[col][row]), the layout OpenGL takes as is.
struct Matrix4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Matrix4 identity() { return {}; }
  static Matrix4 Translate(const Vector3& t);
  static Matrix4 Scale(const Vector3& s);
  static Matrix4 Rotate(const Quaternion& q);
  static Matrix4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
  // Right-handed clip space (OpenGL): maps view-space -z forward into [-1, 1] depth.
  static Matrix4 Perspective(float fovYDeg, float aspect, float zNear, float zFar);
  static Matrix4 Orthographic(float left, float right, float bottom, float top, float zNear,
                              float zFar);

  float& at(int row, int col) { return m[col][row]; }
  float at(int row, int col) const { return m[col][row]; }
  Matrix4 operator*(const Matrix4& o) const;
  Vector3 MultiplyPoint(const Vector3& p) const;  // with perspective divide
  Vector3 MultiplyPoint3x4(const Vector3& p) const;
  Vector3 MultiplyVector(const Vector3& v) const;
  Matrix4 inverse() const;
  Matrix4 transpose() const;
  const float* data() const { return &m[0][0]; }
};

}  // namespace ragshot::rt
