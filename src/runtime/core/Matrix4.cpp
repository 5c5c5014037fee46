/*
 * Builds, combines, applies and inverts 4x4 transforms for column vectors, with the translation in
 * column 3. The builders start from the identity that a default Matrix4 holds and overwrite only
 * the cells that differ. In a product the right-hand matrix acts first. Most code goes through
 * at(row, col), which hides the column-major storage, while transpose and inverse work on the
 * stored array directly.
 */
#include "runtime/core/Matrix4.h"

#include <cmath>

namespace ragshot::rt {

Matrix4 Matrix4::Translate(const Vector3& t) {
  Matrix4 r;
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Scale(const Vector3& s) {
  Matrix4 r;
  r.at(0, 0) = s.x;
  r.at(1, 1) = s.y;
  r.at(2, 2) = s.z;
  return r;
}

Matrix4 Matrix4::Rotate(const Quaternion& q0) {
  // The formulas below give a pure rotation only for a unit quaternion. A near-zero input
  // normalizes to identity and so yields the identity matrix.
  Quaternion q = Quaternion::Normalize(q0);
  float x = q.x, y = q.y, z = q.z, w = q.w;
  Matrix4 r;
  // For 90 degrees about z, z and w are both about 0.7071, so this cell is 0, at(0, 1) is -1 and
  // at(1, 0) is 1: the x axis turns onto the y axis.
  r.at(0, 0) = 1 - 2 * (y * y + z * z);
  r.at(0, 1) = 2 * (x * y - w * z);
  r.at(0, 2) = 2 * (x * z + w * y);
  r.at(1, 0) = 2 * (x * y + w * z);
  r.at(1, 1) = 1 - 2 * (x * x + z * z);
  r.at(1, 2) = 2 * (y * z - w * x);
  r.at(2, 0) = 2 * (x * z - w * y);
  r.at(2, 1) = 2 * (y * z + w * x);
  r.at(2, 2) = 1 - 2 * (x * x + y * y);
  return r;
}

Matrix4 Matrix4::TRS(const Vector3& t, const Quaternion& q, const Vector3& s) {
  Matrix4 r = Rotate(q);
  // Scaling the columns equals multiplying by a scale matrix on the right, so the result matches
  // Translate * Rotate * Scale without two full products. With no rotation, s = (2, 1, 1) and t =
  // (5, 0, 0), the point (1, 0, 0) goes to 2 and then to 7 on x.
  for (int row = 0; row < 3; ++row) {
    r.at(row, 0) *= s.x;
    r.at(row, 1) *= s.y;
    r.at(row, 2) *= s.z;
  }
  r.at(0, 3) = t.x;
  r.at(1, 3) = t.y;
  r.at(2, 3) = t.z;
  return r;
}

Matrix4 Matrix4::Perspective(float fovYDeg, float aspect, float n, float f) {
  // The cotangent of half the vertical field of view; 90 degrees gives 1. The aspect must not be
  // zero, and the two depth planes must differ.
  float t = 1.0f / std::tan(fovYDeg * Mathf::Deg2Rad * 0.5f);
  Matrix4 r;
  r.at(0, 0) = t / aspect;
  r.at(1, 1) = t;
  // With n = 1 and f = 3 these two cells are -2 and -3. A point at z = -1 gets depth -1 with w =
  // 1, and one at z = -3 gets depth 3 with w = 3, so the divide yields -1 and 1.
  r.at(2, 2) = (f + n) / (n - f);
  r.at(2, 3) = 2 * f * n / (n - f);
  // Copies -z into w, which makes the later divide shrink distant points. The 1 left by the
  // identity in the corner must be cleared for this to hold.
  r.at(3, 2) = -1;
  r.at(3, 3) = 0;
  return r;
}

Matrix4 Matrix4::Orthographic(float l, float rt, float b, float t, float n, float f) {
  Matrix4 r;
  // Each axis is scaled to a width of 2 and then shifted to centre on 0: l = 0 and rt = 800 send x
  // = 0 to -1 and x = 800 to 1. Opposite bounds must differ. Row 3 stays as in the identity, so w
  // remains 1.
  r.at(0, 0) = 2 / (rt - l);
  r.at(1, 1) = 2 / (t - b);
  r.at(2, 2) = -2 / (f - n);
  r.at(0, 3) = -(rt + l) / (rt - l);
  r.at(1, 3) = -(t + b) / (t - b);
  r.at(2, 3) = -(f + n) / (f - n);
  return r;
}

Matrix4 Matrix4::operator*(const Matrix4& o) const {
  // The result is built apart from both operands, so assigning a product back to one of them is
  // fine.
  Matrix4 r;
  for (int row = 0; row < 4; ++row)
    for (int col = 0; col < 4; ++col) {
      float s = 0;
      for (int k = 0; k < 4; ++k) s += at(row, k) * o.at(k, col);
      r.at(row, col) = s;
    }
  return r;
}

// Skips row 3, which is enough for matrices made of moves, turns and scales; a projection needs
// MultiplyPoint.
Vector3 Matrix4::MultiplyPoint3x4(const Vector3& p) const {
  return {at(0, 0) * p.x + at(0, 1) * p.y + at(0, 2) * p.z + at(0, 3),
          at(1, 0) * p.x + at(1, 1) * p.y + at(1, 2) * p.z + at(1, 3),
          at(2, 0) * p.x + at(2, 1) * p.y + at(2, 2) * p.z + at(2, 3)};
}

Vector3 Matrix4::MultiplyPoint(const Vector3& p) const {
  Vector3 r = MultiplyPoint3x4(p);
  float w = at(3, 0) * p.x + at(3, 1) * p.y + at(3, 2) * p.z + at(3, 3);
  // With w at 0 there is no finite point to divide down to, so the undivided coordinates are
  // returned.
  return w != 0 ? r / w : r;
}

// Leaves out column 3, so directions turn and scale but do not move.
Vector3 Matrix4::MultiplyVector(const Vector3& v) const {
  return {at(0, 0) * v.x + at(0, 1) * v.y + at(0, 2) * v.z,
          at(1, 0) * v.x + at(1, 1) * v.y + at(1, 2) * v.z,
          at(2, 0) * v.x + at(2, 1) * v.y + at(2, 2) * v.z};
}

Matrix4 Matrix4::transpose() const {
  Matrix4 r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
  return r;
}

Matrix4 Matrix4::inverse() const {
  // Inverts by cofactors: inv gets the transposed cofactor matrix, still to be divided by the
  // determinant. Reading the column-major array as if it were row-major does no harm, because the
  // inverse of a transpose is the transpose of the inverse and the output uses the same layout.
  const float* a = data();
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] -
           a[8] * a[7] * a[14] - a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] -
            a[8] * a[6] * a[13] - a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] -
           a[9] * a[3] * a[14] - a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Expands along the first four stored values, reusing the cofactors already computed for them.
  float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  Matrix4 r;
  // A matrix that cannot be inverted yields identity, which the caller cannot tell from a real
  // result. The limit applies to the determinant: a uniform scale of 0.001 gives 1e-9 and still
  // passes.
  if (std::fabs(det) < 1e-20f) return r;
  float* out = &r.m[0][0];
  for (int i = 0; i < 16; ++i) out[i] = inv[i] / det;
  return r;
}

}  // namespace ragshot::rt
