/*
 * Tests the random pickers on a generator whose state is global and set by seed, so each run sees
 * the same numbers. The weighted table is checked exactly: DrawFor learns the coming draw and
 * rewinds, and the pick must match it. The other pickers are run many times from a fixed seed and
 * judged by the range, the variety and the share of their results.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "game/engine/IntelligentRandom.h"
#include "runtime/core/Random.h"

namespace ragshot::engine::random {
namespace {

// The integer in [0, 100) the table will draw for this seed.
int DrawFor(uint64_t seed) {
  rt::Random::InitState(seed);
  int r = rt::Random::Range(0, 100);
  // Seeding again rewinds the generator, so the caller's next draw gives the same number.
  rt::Random::InitState(seed);
  return r;
}

TEST(IntelligentRandom, CustomRandomPicksByRunningSumOfPercents) {
  const std::vector<DataRandom> table{{10, 30}, {20, 30}, {30, 40}};
  std::set<int> seen;
  for (uint64_t seed = 0; seed < 4000; ++seed) {
    int r = DrawFor(seed);
    // The running sums are 30, 60 and 100, and a draw must be below a sum to match it: 29 gives
    // 10, 30 gives 20, 60 gives 30.
    int expected = r < 30 ? 10 : r < 60 ? 20 : 30;
    ASSERT_EQ(IntelligentRandom::CustomRandom(table), expected) << "r = " << r;
    seen.insert(r);
  }
  // Makes sure the seeds really hit both sides of each border; otherwise an off-by-one could pass
  // unseen.
  for (int edge : {0, 29, 30, 59, 60, 99}) EXPECT_TRUE(seen.count(edge)) << edge;
}

TEST(IntelligentRandom, CustomRandomFailsWhenPercentsDoNotReach100) {
  const std::vector<DataRandom> table{{1, 30}, {2, 30}, {3, 30}};
  int failed = 0, picked = 0;
  for (uint64_t seed = 0; seed < 2000; ++seed) {
    int r = DrawFor(seed);
    // The percents add up to 90, so draws from 90 to 99 match no entry.
    if (r >= 90) {
      try {
        IntelligentRandom::CustomRandom(table);
        FAIL() << "r = " << r;
      } catch (const rt::ArgumentException& e) {
        EXPECT_STREQ(e.what(),
                     "The data random is not right, please give total 100 right percents");
        ++failed;
      }
    } else {
      // Each entry covers 30 draws, so whole division finds it: 29 gives 1, 30 gives 2, 89 gives
      // 3.
      EXPECT_EQ(IntelligentRandom::CustomRandom(table), 1 + r / 30);
      ++picked;
    }
  }
  EXPECT_GT(failed, 0);
  EXPECT_GT(picked, 0);
  EXPECT_THROW(IntelligentRandom::CustomRandom({}), rt::ArgumentException);
}

TEST(IntelligentRandom, GetRandomWithFieldGivesEveryRangeTheSameChance) {
  rt::Random::InitState(7);
  const std::vector<RandomFieldInfo> fields{{2, 5}, {6, 10}};
  std::set<int> seen;
  int low = 0;
  const int n = 20000;
  for (int i = 0; i < n; ++i) {
    int v = IntelligentRandom::GetRandomWithField(fields);
    ASSERT_TRUE((v >= 2 && v < 5) || (v >= 6 && v < 10)) << v;
    low += v < 5 ? 1 : 0;
    seen.insert(v);
  }
  // Allows 10000 give or take 400. A choice by width would put about 3/7 of the draws, some 8570,
  // in the lower range and fail.
  EXPECT_NEAR(low, n / 2, n / 50);  // by range, not by width (3 vs 4 values)
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4, 6, 7, 8, 9}));
  EXPECT_THROW(IntelligentRandom::GetRandomWithField({}), rt::ArgumentException);
}

TEST(IntelligentRandom, GetRandomsNotRepeatedPicksDistinctPositions) {
  const std::vector<int> five{1, 2, 3, 4, 5};
  // The count must be below the list size, so even taking all five is refused; 4 is the most this
  // list allows.
  EXPECT_THROW(IntelligentRandom::GetRandomsNotRepeated(&five, 5), rt::ArgumentOutOfRangeException);
  EXPECT_THROW(IntelligentRandom::GetRandomsNotRepeated(&five, -1),
               rt::ArgumentOutOfRangeException);
  const std::vector<int>* absent = nullptr;
  EXPECT_THROW(IntelligentRandom::GetRandomsNotRepeated(absent, 1), rt::ArgumentNullException);

  rt::Random::InitState(3);
  std::set<std::vector<int>> outcomes;
  for (int i = 0; i < 300; ++i) {
    auto picks = IntelligentRandom::GetRandomsNotRepeated(&five, 4);
    ASSERT_EQ(picks.size(), 4u);
    EXPECT_EQ(std::set<int>(picks.begin(), picks.end()).size(), 4u);
    for (int p : picks) EXPECT_TRUE(p >= 1 && p <= 5);
    outcomes.insert(picks);
  }
  // Four of five in order gives 120 outcomes, but only 5 if the order were fixed, so more than 50
  // proves that it varies.
  EXPECT_GT(outcomes.size(), 50u);  // the pick order varies too

  // Equal values at two positions may both be picked; the lone one only once.
  const std::vector<int> twins{7, 7, 8};
  bool sawBothSevens = false;
  for (int i = 0; i < 200; ++i) {
    auto picks = IntelligentRandom::GetRandomsNotRepeated(&twins, 2);
    EXPECT_LE(std::count(picks.begin(), picks.end(), 8), 1);
    sawBothSevens |= std::count(picks.begin(), picks.end(), 7) == 2;
  }
  EXPECT_TRUE(sawBothSevens);
  EXPECT_EQ(twins, (std::vector<int>{7, 7, 8}));  // the input is left alone
}

TEST(IntelligentRandom, RandomParabolaAndFieldStayInRange) {
  rt::Random::InitState(11);
  float lo = 1, hi = -1;
  RandomFieldInfo field(-3, 2);
  std::set<int> fieldSeen;
  for (int i = 0; i < 5000; ++i) {
    float v = IntelligentRandom::RandomParabola(4.0f);
    ASSERT_GE(v, -4.0f);
    ASSERT_LE(v, 4.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    fieldSeen.insert(field.GetRandomValue());
  }
  EXPECT_LT(lo, -3.9f);
  EXPECT_GT(hi, 3.9f);
  // The upper bound 2 is never drawn, while the lower bound -3 is.
  EXPECT_EQ(fieldSeen, (std::set<int>{-3, -2, -1, 0, 1}));
}

}  // namespace
}  // namespace ragshot::engine::random
