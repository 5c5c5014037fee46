#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/main/store/NextSkin.h"
#include "game/store/StoreWorld.h"

namespace ragshot {
namespace {

using main::store::NextSkin;

// Each win adds the share of the level the counter now reads; a full bar is granted and reset
// (as the next level's offer does), so the wins between two skins follow 1, 3, 5, then 10.
TEST(NextSkinProgress, OneSkinAfterTheSecondLevelThenOverThreeFiveAndTen) {
  test::StoreWorld sw;
  auto store = sw.Make();
  struct Step {
    int counter;
    int percent;
  };
  std::vector<Step> steps = {{2, 50}, {3, 100}, {4, 33}, {5, 66}, {6, 100}};
  for (int c = 7; c <= 11; ++c) steps.push_back({c, 20 * (c - 6)});
  for (int c = 12; c <= 41; ++c) steps.push_back({c, 10 * ((c - 12) % 10 + 1)});
  for (const Step& step : steps) {
    const float bar = store->AddProgressToNextSkin(NextSkin::GetProgressValue(step.counter));
    // What the widget shows: whole percent, rounded down.
    EXPECT_EQ(static_cast<int>(bar * 100), step.percent) << step.counter;
    if (step.percent == 100) {
      EXPECT_FLOAT_EQ(bar, 1.0f);
      store->ResetProgressToNextSkin();
    }
  }
  EXPECT_FLOAT_EQ(NextSkin::GetProgressValue(0), 0.5f);
  EXPECT_FLOAT_EQ(NextSkin::GetProgressValue(1000), 0.1f);
}

}  // namespace
}  // namespace ragshot
