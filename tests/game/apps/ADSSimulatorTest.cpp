/*
 * Runs ADSManager over two stand-alone providers: ADSSimulator, which draws its ads as GUI
 * windows, and ADSDebugger, which only writes log lines. A test requests an ad, steps the world so
 * the window is drawn, then searches the GUI commands or taps a button, and the tap ends as a
 * close or a reward. The screen size is set before a simulator is made, because the expected
 * rectangles depend on it. The facade and the time scale are static, so the apps are reset around
 * each test.
 */
#include <gtest/gtest.h>

#include "AppsTestSupport.h"
#include "game/apps/ADSDebugger.h"
#include "game/apps/exception/AdsExceptions.h"
#include "runtime/input/Input.h"
#include "runtime/render/GUI.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::apps {
namespace {

constexpr const char* kKey = "rgsh-secret-key-0123456789";

struct RewardScreen : rt::Component {
  int paid = 0;
  void OnRewarded() { ++paid; }
};

class ADSSimulatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt::Input::SetScreenSize(540, 960);
    test::ResetApps();
  }
  void TearDown() override { test::ResetApps(); }

  std::shared_ptr<ADSSimulator> Start() {
    auto sim = std::make_shared<ADSSimulator>(kKey, true, true, true);
    ADSManager::Initialize(sim, true, 45);
    return sim;
  }
  // A tap at a point given in GUI pixels (top-left origin).
  void TapGui(float x, float y) {
    // Input counts y from the bottom, so a GUI y of 35 becomes 960 - 35 = 925.
    world.input->Tap({x, 960 - y});
    // The tap lasts several frames; the two steps after it give the windows time to react and be
    // drawn again.
    world.StepUntil([&] { return world.input->idle(); }, 60);
    world.Step(2);
  }
  // The result points into the GUI's own list, so use it before the next step and look it up again
  // afterwards.
  static const rt::GUICommand* Find(rt::GUICommand::Kind kind, const std::string& text) {
    for (const auto& c : rt::GUI::commands())
      if (c.kind == kind && c.text == text) return &c;
    return nullptr;
  }

  test::TestWorld world;
};

TEST_F(ADSSimulatorTest, WindowsSitAtTheirRectanglesOnA540x960Screen) {
  auto sim = Start();
  EXPECT_FLOAT_EQ(ADSSimulator::widthScaling(), 0.5f);
  EXPECT_FLOAT_EQ(ADSSimulator::heightScaling(), 0.5f);

  ASSERT_TRUE(ADSManager::DisplayBanner());
  world.Step(2);
  const rt::GUICommand* banner = Find(rt::GUICommand::Kind::Box, "Banner");
  ASSERT_NE(banner, nullptr);
  // 920 + 40 = 960, so the banner touches the bottom edge across the full width.
  EXPECT_EQ(banner->rect, rt::Rect(0, 920, 540, 40));
  EXPECT_EQ(rt::GUI::skin().box.fontSize, 17);  // 35 x 0.5, truncated
  ADSManager::HideBanner();

  ASSERT_TRUE(ADSManager::ShowInterstitial("OnClaim"));
  world.Step(2);
  const rt::GUICommand* x = Find(rt::GUICommand::Kind::Button, "X");
  ASSERT_NE(x, nullptr);
  EXPECT_EQ(x->rect, rt::Rect(480, 10, 50, 50));
  const rt::GUICommand* cover = Find(rt::GUICommand::Kind::Box, "");
  ASSERT_NE(cover, nullptr);
  EXPECT_EQ(cover->rect, rt::Rect(0, 0, 540, 960));
  const rt::GUICommand* label = Find(rt::GUICommand::Kind::Label, "OnClaim");
  ASSERT_NE(label, nullptr);
  // The rectangle has no size and sits at the screen's centre, 540 / 2 and 960 / 2; the centred
  // alignment spreads the text evenly around that point.
  EXPECT_EQ(label->rect, rt::Rect(270, 480, 0, 0));
  EXPECT_EQ(label->style.alignment, rt::TextAnchor::MiddleCenter);
  EXPECT_EQ(Find(rt::GUICommand::Kind::Box, "Banner"), nullptr);
  // The middle of the X button: 480 + 25 and 10 + 25.
  TapGui(505, 35);
  EXPECT_FALSE(sim->interstitialIsDisplaying());

  // Both kinds of window have an X button, so the interstitial must be closed before the search
  // below can be sure to find the video's.
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", {}));
  world.Step(2);
  const rt::GUICommand* done = Find(rt::GUICommand::Kind::Button, "Completed");
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->rect, rt::Rect(232.5f, 10, 125, 50));
  ASSERT_NE(Find(rt::GUICommand::Kind::Button, "X"), nullptr);
  EXPECT_EQ(Find(rt::GUICommand::Kind::Button, "X")->rect, rt::Rect(480, 10, 50, 50));
}

TEST_F(ADSSimulatorTest, RewardedCloseGivesNoRewardAndRestoresTimeScaleOne) {
  auto sim = Start();
  auto* screen = rt::GameObject::Create("screen")->AddComponent<RewardScreen>();
  auto pay = rt::Action::Bind(screen, &RewardScreen::OnRewarded);

  // A scale other than 1 shows that closing sets it to 1 and does not bring back the earlier
  // value.
  rt::Time::SetTimeScale(0.3f);
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  EXPECT_EQ(rt::Time::timeScale(), 0);
  EXPECT_FALSE(ADSManager::ShowRewardedVideo("CoinsX3", pay));  // nothing loaded meanwhile
  TapGui(505, 35);
  EXPECT_EQ(screen->paid, 0);
  EXPECT_EQ(rt::Time::timeScale(), 1);
  EXPECT_FALSE(sim->rewardsVideoIsDisplaying());
  EXPECT_TRUE(sim->rewardsVideoIsLoaded);

  rt::Time::SetTimeScale(0.3f);
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  // The middle of the button: 232.5 + 62.5 = 295 and 10 + 25 = 35.
  TapGui(295, 35);  // "Completed"
  EXPECT_EQ(screen->paid, 1);
  EXPECT_EQ(rt::Time::timeScale(), 1);
}

TEST_F(ADSSimulatorTest, InterstitialIsOneAtATimeAndCloseCallsBackAndReloads) {
  auto sim = Start();
  int closed = 0;
  // Called on the simulator itself in order to pass a close callback.
  ASSERT_TRUE(sim->ShowInterstitial("OnClaim", rt::Action::From([&] { ++closed; })));
  EXPECT_FALSE(sim->ShowInterstitial("OnClaim", {}));
  EXPECT_EQ(rt::Time::timeScale(), 1);  // the game keeps running under it
  TapGui(505, 35);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(sim->IsInterstitialAvailable());
  sim->SetUseInterstitial(false);
  EXPECT_FALSE(sim->IsInterstitialAvailable());
  sim->SetUseInterstitial(true);  // switching on marks it loaded
  EXPECT_TRUE(sim->IsInterstitialAvailable());
}

TEST_F(ADSSimulatorTest, WindowsSurviveSceneLoads) {
  auto sim = Start();
  // The new scene is empty, so a window found after the load was carried over from before it.
  world.runtime->RegisterScene("Next", [](rt::Scene&) {});
  world.runtime->LoadSceneNow("Next");
  world.Step();
  ASSERT_TRUE(sim->bannerWindow()->alive());
  ASSERT_TRUE(sim->rewardsVideoWindow()->alive());
  EXPECT_TRUE(ADSManager::DisplayBanner());
  world.Step(2);
  EXPECT_NE(Find(rt::GUICommand::Kind::Box, "Banner"), nullptr);
}

TEST_F(ADSSimulatorTest, KeyIsWrittenMaskedAndStatusLinesRunTogether) {
  EXPECT_THROW(ADSSimulator("", true, true, true), exception::ArgumentEmptryOrNullException);
  auto sim = Start();
  ADSDebugger debugger(kKey);
  // One line from the simulator and one from the debugger, each showing four characters of the
  // key.
  EXPECT_EQ(world.CountLogged("The ADS is intialized with key: rgsh..."), 2);
  EXPECT_FALSE(world.Logged(kKey));
  // Would match if even a fifth character were written.
  EXPECT_FALSE(world.Logged("rgsh-"));

  ASSERT_TRUE(ADSManager::ShowInterstitial("OnClaim"));
  // Event, ad and result texts are joined without a separator, so "OnClaim" runs straight into
  // "Result".
  EXPECT_TRUE(
      world.Logged("video_ads_availableADS: interstitial, Placement: OnClaimResult: success"));
  EXPECT_TRUE(world.Logged("video_ads_startedADS: interstitial, Placement: OnClaimResult: start"));
}

TEST_F(ADSSimulatorTest, DebuggerOnlyWritesLinesAndStartsSwitchedOff) {
  // This key has only three characters, and its log line shows none of them.
  auto debugger = std::make_shared<ADSDebugger>("any");
  ADSManager::Initialize(debugger, true, 45);
  EXPECT_FALSE(ADSManager::ShowRewardedVideo("CoinsX3", {}));
  EXPECT_FALSE(ADSManager::DisplayBanner());
  ADSManager::SetEnableRewardedVideo(true);
  ADSManager::SetEnableBanner(true);
  int paid = 0;
  // The request is accepted and logged as completed, yet the reward callback is not run.
  EXPECT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", rt::Action::From([&] { ++paid; })));
  EXPECT_TRUE(ADSManager::DisplayBanner());
  world.Step(5);
  EXPECT_EQ(paid, 0);
  for (const char* line :
       {"The ADS is intialized with key: ...", "Show RewardsVideo ad.",
        "RewardsVideo ad is completed.", "The Banner ad is Displayed.",
        "video_ads_availableADS: rewarded, Placement: CoinsX3Result: not_available"})
    EXPECT_TRUE(world.Logged(line)) << line;
}

}  // namespace
}  // namespace ragshot::apps
