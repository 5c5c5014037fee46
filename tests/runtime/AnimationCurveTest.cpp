#include <gtest/gtest.h>

#include <limits>

#include "runtime/core/AnimationCurve.h"

namespace ragshot::rt {
namespace {

TEST(AnimationCurveTest, HoldsFlatOutsideItsKeysAndHitsKeysExactly) {
  AnimationCurve c{{0.5f, 2, 0, 3}, {1.5f, -1, 7, 0}, {3, 4, 0, 0}};
  EXPECT_EQ(c.Evaluate(-10), 2);
  EXPECT_EQ(c.Evaluate(0.5f), 2);
  EXPECT_EQ(c.Evaluate(1.5f), -1);
  EXPECT_EQ(c.Evaluate(3), 4);
  EXPECT_EQ(c.Evaluate(99), 4);
  EXPECT_EQ(AnimationCurve().Evaluate(1), 0);
  EXPECT_EQ(AnimationCurve({Keyframe(2, 5)}).Evaluate(0), 5);
}

TEST(AnimationCurveTest, HermiteBetweenKeysFollowsTangents) {
  // Slope-matched tangents give a straight line; flat ones the smooth-step shape.
  auto line = AnimationCurve::Linear(0, 10, 2, 20);
  EXPECT_NEAR(line.Evaluate(0.5f), 12.5f, 1e-5f);
  EXPECT_NEAR(line.Evaluate(1.5f), 17.5f, 1e-5f);
  auto ease = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_NEAR(ease.Evaluate(0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
  auto constant = AnimationCurve::Constant(0, 4, 0.7f);
  EXPECT_FLOAT_EQ(constant.Evaluate(2.2f), 0.7f);
  // Out tangent 2 on a 0..1 segment from 0 to 0 bulges to h10(0.5) * 2 = 0.25.
  AnimationCurve bump{{0, 0, 0, 2}, {1, 0, 0, 0}};
  EXPECT_NEAR(bump.Evaluate(0.5f), 0.25f, 1e-6f);
  // An infinite tangent holds the value until the next key.
  float inf = std::numeric_limits<float>::infinity();
  AnimationCurve step{{0, 1, 0, inf}, {1, 5, inf, 0}};
  EXPECT_EQ(step.Evaluate(0.99f), 1);
}

TEST(AnimationCurveTest, KeysStayInTimeOrderAndClashesLoseNothing) {
  AnimationCurve c;
  EXPECT_EQ(c.AddKey(2, 20), 0);
  EXPECT_EQ(c.AddKey(1, 10), 0);
  EXPECT_EQ(c.AddKey(3, 30), 2);
  EXPECT_EQ(c.AddKey(2, 99), -1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[1].value, 20);
  // Moving key 0 onto key 2's time is refused and key 0 stays.
  EXPECT_EQ(c.MoveKey(0, Keyframe(3, 0)), -1);
  ASSERT_EQ(c.length(), 3);
  EXPECT_EQ(c[0].time, 1);
  EXPECT_EQ(c.MoveKey(0, Keyframe(4, 40)), 2);
  EXPECT_EQ(c.keys().back().value, 40);
  c.RemoveKey(0);
  EXPECT_EQ(c.length(), 2);
  EXPECT_EQ(c.startTime(), 3);
}

}  // namespace
}  // namespace ragshot::rt
