/*
 * Checks the easing curves as pure functions of a fraction from 0 to 1, with no world or clock.
 * One test sweeps a range of eases for their end values, one compares known points, and one covers
 * the two extra flash arguments.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/tween/Ease.h"

namespace ragshot::rt {
namespace {

TEST(TweenEaseTest, EveryEaseStartsAtZeroAndEndsAtOne) {
  // The sweep goes by enum value, so an ease numbered outside Linear to InOutFlash would not be
  // covered.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutFlash); ++i) {
    Ease e = static_cast<Ease>(i);
    // The ends are compared exactly, since an ease slightly off 1 would leave a tween short of its
    // target.
    EXPECT_EQ(Eases::Evaluate(e, 0), 0) << i;
    EXPECT_EQ(Eases::Evaluate(e, 1), 1) << i;
    float mid = Eases::Evaluate(e, 0.5f);
    EXPECT_TRUE(std::isfinite(mid)) << i;
  }
}

TEST(TweenEaseTest, KnownMidpoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // The expected values follow from the usual formulas: InOutCubic at 0.25 is 4 x 0.25^3 = 0.0625.
  // Back and elastic eases go outside 0 to 1, so results must not be clamped.
  const Case cases[] = {
      {Ease::Linear, 0.3f, 0.3f},          {Ease::InQuad, 0.5f, 0.25f},
      {Ease::OutQuad, 0.5f, 0.75f},        {Ease::InOutCubic, 0.25f, 0.0625f},
      {Ease::OutSine, 0.5f, 0.70710678f},  {Ease::InOutSine, 0.5f, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},      {Ease::OutBounce, 0.5f, 0.765625f},
      {Ease::InBack, 0.5f, -0.0876975f},   {Ease::OutElastic, 0.5f, 1.015625f},
      {Ease::InElastic, 0.5f, -0.015625f}, {Ease::InOutFlash, 0.25f, 0.125f},
      {Ease::InOutFlash, 0.5f, 0.5f},      {Ease::OutFlash, 0.5f, 0.75f},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(Eases::Evaluate(c.ease, c.t), c.expected, 1e-5f)
        << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(TweenEaseTest, FlashCountsFlashesAndPeriodDampsThem) {
  // Three flashes: up, down, up again.
  EXPECT_NEAR(Eases::Evaluate(Ease::InOutFlash, 1 / 3.0f, 3, 0), 1, 1e-5f);
  // With three flashes each takes a third, so 1/6 is halfway up the first.
  EXPECT_NEAR(Eases::Evaluate(Ease::InOutFlash, 1 / 6.0f, 3, 0), 0.5f, 1e-5f);
  EXPECT_NEAR(Eases::Evaluate(Ease::InOutFlash, 2 / 3.0f, 3, 0), 0, 1e-5f);
  EXPECT_EQ(Eases::Evaluate(Ease::InOutFlash, 1, 3, 0), 1);
  // An even count ends on the start value; a positive period lifts the last dip.
  EXPECT_EQ(Eases::Evaluate(Ease::Flash, 1, 2, 0), 0);
  EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 1, 2, 0.5f), 0.5f, 1e-6f);
  EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 0.5f, 2, -1), 1, 1e-6f);
  EXPECT_NEAR(Eases::Evaluate(Ease::Flash, 0.25f, 2, 0), 0.5f, 1e-6f);
}

}  // namespace
}  // namespace ragshot::rt
