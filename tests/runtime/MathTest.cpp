/*
 * Checks the rotation, matrix, vector and scalar maths against values worked out by hand, with
 * angles in degrees. Rotations are compared in two ways: as Euler triples where the exact
 * read-back matters, and through the quaternion dot product where different numbers may describe
 * the same turn. The Euler read-back runs from a table through a parameterised test; the remaining
 * tests build their own inputs. No test shares mutable state with another, so they can run in any
 * order.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/core/Mathf.h"
#include "runtime/core/Matrix4.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace ragshot {
namespace {

using rt::Matrix4;
using rt::Quaternion;
using rt::Vector3;

// Wide enough for angles as well as unit vectors: neighbouring floats near 330 are already about
// 3e-5 apart.
constexpr float kTol = 1e-3f;

void ExpectVec(const Vector3& a, const Vector3& b, float tol = kTol) {
  EXPECT_NEAR(a.x, b.x, tol) << "x";
  EXPECT_NEAR(a.y, b.y, tol) << "y";
  EXPECT_NEAR(a.z, b.z, tol) << "z";
}

// Same rotation (q and -q are the same rotation).
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
  // For unit quaternions the dot product is the cosine of half the angle between them, and fabs
  // folds the two signs together. A slack of 1e-5 on that cosine lets through about half a degree.
  EXPECT_NEAR(std::fabs(Quaternion::Dot(a.normalized(), b.normalized())), 1.0f, 1e-5f);
}

// ---- Euler angles --------------------------------------------------------------------------

struct EulerCase {
  // Degrees, in any range; negative angles and more than one full turn are allowed.
  Vector3 in;
  Vector3 readBack;
};

class MathEulerReadBack : public ::testing::TestWithParam<EulerCase> {};

TEST_P(MathEulerReadBack, ReadsBackIn0To360) {
  const EulerCase& c = GetParam();
  Vector3 e = Quaternion::Euler(c.in).eulerAngles();
  ExpectVec(e, c.readBack);
  // The strict upper bound catches a tiny negative angle that rounds to exactly 360 when a full
  // turn is added.
  for (float v : {e.x, e.y, e.z}) {
    EXPECT_GE(v, 0.0f);
    EXPECT_LT(v, 360.0f);
  }
  // Whatever triple comes back, it is the same rotation.
  ExpectSameRotation(Quaternion::Euler(e), Quaternion::Euler(c.in));
}

// Plain wrapping gives -45 -> 315 and 725 - 720 = 5. In the two gimbal rows roll comes back as 0
// and yaw takes it over with a sign set by the pitch: 30 - 20 = 10 at pitch 90, 30 + 20 = 50 at
// pitch -90.
INSTANTIATE_TEST_SUITE_P(
    Table, MathEulerReadBack,
    ::testing::Values(EulerCase{{0, 0, 0}, {0, 0, 0}}, EulerCase{{0, -30, 0}, {0, 330, 0}},
                      EulerCase{{10, 20, 30}, {10, 20, 30}},
                      EulerCase{{-45, -90, -170}, {315, 270, 190}},
                      EulerCase{{0, 360, 0}, {0, 0, 0}}, EulerCase{{0, 725, 0}, {0, 5, 0}},
                      EulerCase{{-10, 0, -5}, {350, 0, 355}},
                      // Past 90 degrees of pitch the same rotation reads back another way.
                      EulerCase{{120, 0, 0}, {60, 180, 180}},
                      // Gimbal lock: the roll folds into the yaw.
                      EulerCase{{90, 30, 20}, {90, 10, 0}},
                      EulerCase{{-90, 30, 20}, {270, 50, 0}}));

TEST(MathEuler, AppliesZThenXThenY) {
  // Z 90 turns +x into +y; X 30 then tips +y towards +z; Y 0.
  ExpectVec(Quaternion::Euler(30, 0, 90) * Vector3::right(), {0, 0.8660254f, 0.5f});
  // Yaw turns forward to the right (left-handed, y up), pitch turns it down.
  ExpectVec(Quaternion::Euler(0, 90, 0) * Vector3::forward(), Vector3::right());
  ExpectVec(Quaternion::Euler(90, 0, 0) * Vector3::forward(), Vector3::down());
  // Composition order: Euler(x, y, z) == Y * X * Z.
  Quaternion q = Quaternion::AngleAxis(40, Vector3::up()) *
                 Quaternion::AngleAxis(25, Vector3::right()) *
                 Quaternion::AngleAxis(-70, Vector3::forward());
  // The arguments go in x, y, z order, while the product above lists the yaw first.
  ExpectSameRotation(Quaternion::Euler(25, 40, -70), q);
}

// Compares rotations, not triples, because pitches beyond 90 degrees come back as a different
// triple.
TEST(MathEuler, ManyRandomRoundTripsAgreeAsRotations) {
  for (int i = 0; i < 500; ++i) {
    // The inputs are computed from i, so a failure repeats on the next run. They cover pitch
    // -180..180, yaw -360..360 and roll 0..360; i = 10 gives about (-167, 359, 137).
    Vector3 e{std::fmod(i * 37.3f, 360.0f) - 180, std::fmod(i * 71.9f, 720.0f) - 360,
              std::fmod(i * 13.7f, 360.0f)};
    Quaternion q = Quaternion::Euler(e);
    ExpectSameRotation(Quaternion::Euler(q.eulerAngles()), q);
  }
}

// ---- rotations against known values ---------------------------------------------------------

TEST(MathQuaternion, LookRotationKnownDirections) {
  struct Case {
    Vector3 forward;
    Vector3 euler;
  };
  // Looking down is positive pitch, so (0,-1,1) gives 45 and (0,1,1) gives -45, read back as 315.
  // The (-3,0,0) row shows that the length of the direction does not matter.
  for (const Case& c : {Case{{0, 0, 1}, {0, 0, 0}}, Case{{1, 0, 0}, {0, 90, 0}},
                        Case{{0, 0, -1}, {0, 180, 0}}, Case{{-3, 0, 0}, {0, 270, 0}},
                        Case{{0, -1, 1}, {45, 0, 0}}, Case{{0, 1, 1}, {315, 0, 0}}}) {
    SCOPED_TRACE(::testing::Message() << c.forward.x << "," << c.forward.y << "," << c.forward.z);
    Quaternion q = Quaternion::LookRotation(c.forward);
    ExpectVec(q.eulerAngles(), c.euler, 0.01f);
    ExpectVec(q * Vector3::forward(), c.forward.normalized());
  }
}

// Here the direction is parallel to the up axis, so it leaves the yaw open. The test therefore
// fixes only where forward points and that the rotated up stays perpendicular to it.
TEST(MathQuaternion, LookRotationStraightUpOrDownStillPointsForward) {
  for (Vector3 f : {Vector3::up(), Vector3::down()}) {
    Quaternion q = Quaternion::LookRotation(f);
    ExpectVec(q * Vector3::forward(), f);
    EXPECT_NEAR(Vector3::Dot(q * Vector3::up(), f), 0.0f, 1e-4f);
  }
  // A zero direction leaves the rotation alone.
  EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(MathQuaternion, AngleSlerpAndRotateTowards) {
  Quaternion a = Quaternion::identity();
  Quaternion b = Quaternion::Euler(0, 90, 0);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
  // q and -q are one rotation.
  EXPECT_NEAR(Quaternion::Angle(b, Quaternion{-b.x, -b.y, -b.z, -b.w}), 0.0f, 1e-3f);
  EXPECT_NEAR(Quaternion::Angle(a, Quaternion::Euler(0, 0, 180)), 180.0f, 1e-2f);

  ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b);  // clamped
  // Without the clamp, t = 2 carries the 90 degree turn on to 180.
  ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
  // Slerp takes the short way round even when the quaternions have opposite signs.
  Quaternion nb{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quaternion::Slerp(a, nb, 0.5f), Quaternion::Euler(0, 45, 0));
  ExpectSameRotation(Quaternion::Lerp(a, b, 1.0f), b);

  // The step is a limit in degrees: 30 of the 90 are used and 60 remain.
  Quaternion step = Quaternion::RotateTowards(a, b, 30);
  EXPECT_NEAR(Quaternion::Angle(a, step), 30.0f, 1e-2f);
  EXPECT_NEAR(Quaternion::Angle(step, b), 60.0f, 1e-2f);
  ExpectSameRotation(Quaternion::RotateTowards(a, b, 500), b);  // never overshoots
  // Equal ends leave an angle of zero, where a step fraction of limit / angle would divide by
  // zero.
  ExpectSameRotation(Quaternion::RotateTowards(b, b, 10), b);
}

TEST(MathQuaternion, FromToRotationAndAngleAxis) {
  Quaternion q = Quaternion::FromToRotation(Vector3::forward(), Vector3::right());
  ExpectVec(q * Vector3::forward(), Vector3::right());
  // Opposite vectors: any half turn that maps one onto the other.
  Quaternion h = Quaternion::FromToRotation(Vector3::right(), Vector3::left());
  ExpectVec(h * Vector3::right(), Vector3::left());

  float angle = 0;
  Vector3 axis;
  // The axis has length 2 on purpose: it must come back as a unit vector, with the angle
  // unaffected.
  Quaternion::AngleAxis(70, Vector3{0, 2, 0}).ToAngleAxis(angle, axis);
  EXPECT_NEAR(angle, 70.0f, 1e-3f);
  ExpectVec(axis, Vector3::up());
  ExpectVec(Quaternion::Inverse(q) * (q * Vector3{1, 2, 3}), {1, 2, 3});
}

// ---- matrices ---------------------------------------------------------------------------

TEST(MathMatrix4, InverseUndoesTRS) {
  // Unequal scales and a tilted rotation rule out shortcuts such as taking the transpose as the
  // inverse.
  Matrix4 m = Matrix4::TRS({1, -2, 3}, Quaternion::Euler(10, 20, 30), {2, 0.5f, 3});
  Matrix4 p = m * m.inverse();
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(p.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  Vector3 pt{4, 5, -6};
  ExpectVec(m.inverse().MultiplyPoint3x4(m.MultiplyPoint3x4(pt)), pt);
}

TEST(MathMatrix4, TRSMatchesRotateThenScaleThenTranslate) {
  Quaternion q = Quaternion::Euler(0, 90, 0);
  Matrix4 m = Matrix4::TRS({10, 0, 0}, q, {2, 2, 2});
  // Point (0,0,1): scale to (0,0,2), yaw 90 to (2,0,0), move to (12,0,0).
  ExpectVec(m.MultiplyPoint3x4({0, 0, 1}), {12, 0, 0});
  // A direction gets the scale and rotation but not the translation, hence 2 and not 12.
  ExpectVec(m.MultiplyVector({0, 0, 1}), {2, 0, 0});
  // The rightmost factor acts first, so the product must list translation, rotation, scale to
  // scale first.
  Matrix4 composed =
      Matrix4::Translate({10, 0, 0}) * Matrix4::Rotate(q) * Matrix4::Scale({2, 2, 2});
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.at(r, c), composed.at(r, c), 1e-5f);
  // Column-major storage: the translation sits in the last column (elements 12..14).
  EXPECT_FLOAT_EQ(m.data()[12], 10.0f);
}

// The projection looks along -z, so visible points have negative z, and depth runs from -1 at the
// near plane to 1 at the far plane, not from 0.
TEST(MathMatrix4, PerspectiveMapsNearAndFarToClipDepth) {
  Matrix4 p = Matrix4::Perspective(60, 1.5f, 0.5f, 100);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -0.5f}).z, -1.0f, 1e-4f);
  EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-4f);
}

// ---- vectors and scalars --------------------------------------------------------------

TEST(MathVector3, MoveTowardsLerpAngle) {
  ExpectVec(Vector3::MoveTowards({0, 0, 0}, {10, 0, 0}, 3), {3, 0, 0});
  ExpectVec(Vector3::MoveTowards({0, 0, 0}, {1, 0, 0}, 3), {1, 0, 0});  // no overshoot
  // Start and target coincide, so there is no direction to normalise; the point must come back
  // unchanged.
  ExpectVec(Vector3::MoveTowards({1, 1, 1}, {1, 1, 1}, 0), {1, 1, 1});
  ExpectVec(Vector3::Lerp({0, 0, 0}, {10, 20, 30}, 0.25f), {2.5f, 5, 7.5f});
  ExpectVec(Vector3::Lerp({0, 0, 0}, {10, 0, 0}, 3), {10, 0, 0});  // clamped
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), Vector3::right()), 90.0f, 1e-4f);
  EXPECT_NEAR(Vector3::Angle(Vector3::forward(), {0, 0, -5}), 180.0f, 1e-3f);
  // A zero vector has no direction, and the angle is defined as 0 instead of NaN.
  EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
  // Positive is a turn to the right about up, the same sense as yaw, so left is -90.
  EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::left(), Vector3::up()), -90.0f,
              1e-3f);
  ExpectVec(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
  EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
}

TEST(MathMathf, MoveTowardsDeltaAngleRepeat) {
  EXPECT_FLOAT_EQ(rt::Mathf::MoveTowards(0, 10, 4), 4);
  EXPECT_FLOAT_EQ(rt::Mathf::MoveTowards(0, -10, 4), -4);
  EXPECT_FLOAT_EQ(rt::Mathf::MoveTowards(9, 10, 4), 10);
  EXPECT_FLOAT_EQ(rt::Mathf::DeltaAngle(350, 10), 20);
  // The result is the short way round with its sign: 350 - 10 = 340, less a full turn, is -20.
  EXPECT_FLOAT_EQ(rt::Mathf::DeltaAngle(10, 350), -20);
  // Unlike fmod, which would keep -30, the result is moved into the range from 0 up to the length.
  EXPECT_FLOAT_EQ(rt::Mathf::Repeat(-30, 360), 330);
  EXPECT_FLOAT_EQ(rt::Mathf::Lerp(2, 4, 0.5f), 3);
  EXPECT_FLOAT_EQ(rt::Mathf::InverseLerp(2, 4, 3), 0.5f);
  // Equal ends would divide by zero; the result is 0 by definition.
  EXPECT_FLOAT_EQ(rt::Mathf::InverseLerp(2, 2, 3), 0);
}

}  // namespace
}  // namespace ragshot
