/*
 * Checks two pure helpers against tables of inputs and results: one folds angles, the other turns
 * scores into short text.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/engine/Maths.h"
#include "game/engine/Normalization.h"

namespace ragshot::engine {
namespace {

TEST(Maths, ResetAngleFoldsIntoMinus180To180) {
  struct Case {
    float in, out;
  };
  // The upper end is open: 180 becomes -180, and 359 becomes 359 - 360 = -1.
  for (Case c : {Case{180, -180}, Case{179.9f, 179.9f}, Case{359, -1}, Case{0, 0}, Case{360, 0},
                 Case{-20, -20}, Case{90, 90}})
    EXPECT_FLOAT_EQ(Maths::ResetAngle(c.in), c.out) << c.in;
}

TEST(Normalization, NormalizeScoreShortensThousands) {
  struct Case {
    float score;
    const char* text;
  };
  // Below 1000 the score is rounded, halves away from zero. The suffix depends on the unrounded
  // score, so 999.5 gives "1000" without a K. Thousands are cut to one decimal, not rounded: 1999
  // gives "1.9K".
  for (Case c :
       {Case{0, "0"}, Case{7, "7"}, Case{2.5f, "3"}, Case{0.5f, "1"}, Case{999.4f, "999"},
        Case{999.5f, "1000"}, Case{999.6f, "1000"}, Case{1000, "1.0K"}, Case{1234, "1.2K"},
        Case{1999, "1.9K"}, Case{1300, "1.3K"}, Case{25000, "25.0K"}, Case{999999, "999.9K"},
        Case{1000000, "1000.0K"}, Case{-0.4f, "0"}, Case{-2.5f, "-3"}})
    EXPECT_EQ(Normalization::NormalizeScore(c.score), c.text) << c.score;
}

}  // namespace
}  // namespace ragshot::engine
