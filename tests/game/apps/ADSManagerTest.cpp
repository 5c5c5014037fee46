/*
 * Checks the static ADSManager facade against FakeAds, a provider that accepts every show request,
 * records what reaches it and keeps the callbacks, so that a test decides when a reward arrives.
 * Requests go from the facade to the fake, and reports come back as strings to compare. The
 * facade's state outlives a test, so the fixture resets it before and after each one, and Init has
 * to come before a request that should succeed. TestWorld moves the clock that the pacing tests
 * depend on.
 */
#include <gtest/gtest.h>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/apps/exception/AdsExceptions.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::apps {
namespace {

struct FakeAds : IADS {
  bool banner = true, inter = true, rewarded = true;
  bool interReady = true, rewardedReady = true;
  std::vector<std::string> reports;
  int loads = 0, interShows = 0, rewardShows = 0, bannerShows = 0;
  // Kept instead of called, so a reward can arrive late, twice or after its receiver is gone.
  rt::Action onClose, onCompleted;

  bool useBanner() const override { return banner; }
  void SetUseBanner(bool v) override { banner = v; }
  bool useInterstitial() const override { return inter; }
  void SetUseInterstitial(bool v) override { inter = v; }
  bool useRewardedVideo() const override { return rewarded; }
  void SetUseRewardedVideo(bool v) override { rewarded = v; }
  void CreateBanner() override {}
  bool DestroyBanner() override { return true; }
  void LoadInterstitial() override { ++loads; }
  void LoadRewardedVideo() override { ++loads; }
  // Switched on and ready are separate conditions, so a test can take away either one alone.
  bool IsInterstitialAvailable() override { return inter && interReady; }
  bool IsRewardedideoAvailable() override { return rewarded && rewardedReady; }
  void EventStatue(EventADSType e, ADSType t, const std::string& p, const std::string& r) override {
    // One string per report, such as "video_ads_started interstitial OnClaim start", lets a test
    // compare the whole sequence at once.
    reports.push_back(std::string(ToString(e)) + " " + ToString(t) + " " + p + " " + r);
  }
  bool DisplayBanner() override {
    ++bannerShows;
    return true;
  }
  void HideBanner() override {}
  bool ShowInterstitial(const std::string&, rt::Action close) override {
    ++interShows;
    onClose = close;
    return true;
  }
  bool ShowRewardedVideo(const std::string&, rt::Action completed, rt::Action) override {
    ++rewardShows;
    onCompleted = completed;
    return true;
  }
};

struct RewardScreen : rt::Component {
  int paid = 0;
  int* wallet = nullptr;  // outlives the screen
  void OnRewarded() {
    ++paid;
    if (wallet) ++*wallet;
  }
};

class ADSManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Initialize throws when a provider is already set, so without the reset a second test could
    // not install its own.
    ADSManager::ResetForTests();
    EventsLogger::ClearEvents();
  }
  void TearDown() override { ADSManager::ResetForTests(); }
  // The caller shares the very object the facade uses, so changing a flag on it affects the next
  // request.
  std::shared_ptr<FakeAds> Init(bool autoInterstitial, float every) {
    auto ads = std::make_shared<FakeAds>();
    ADSManager::Initialize(ads, autoInterstitial, every);
    return ads;
  }
  test::TestWorld world;
};

TEST_F(ADSManagerTest, UninitialisedFacadeRefusesQuietlyButChecksThePlacementFirst) {
  EXPECT_FALSE(ADSManager::AllowShowInterstitial());
  EXPECT_FALSE(ADSManager::AllowShowRewardedVideo());
  EXPECT_FALSE(ADSManager::DisplayBanner());
  EXPECT_FALSE(ADSManager::LoadInterstitial());
  // A named placement is refused with false, while the empty ones below throw even without a
  // provider, so the argument is checked before the initialisation.
  EXPECT_FALSE(ADSManager::ShowRewardedVideo("CoinsX3", {}));
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnClaim"));
  ADSManager::HideBanner();
  // The plus sign turns each lambda into a plain function pointer; lambdas have distinct types and
  // could not share one list.
  for (auto call :
       {+[] { ADSManager::ShowInterstitial(""); }, +[] { ADSManager::AutoShowInterstitial(""); },
        +[] { ADSManager::ShowRewardedVideo("", {}); }}) {
    try {
      call();
      FAIL() << "no throw";
    } catch (const exception::ArgumentEmptryOrNullException& e) {
      EXPECT_STREQ(e.what(), "The argument is Emptry Or Null.");
    }
  }
}

TEST_F(ADSManagerTest, InitialiseOnceWithAProvider) {
  // A failed attempt must leave the facade uninitialised, or the Init that follows would throw.
  EXPECT_THROW(ADSManager::Initialize(nullptr, true, 45), rt::ArgumentNullException);
  EXPECT_FALSE(ADSManager::isInited());
  auto first = Init(true, 45);
  try {
    ADSManager::Initialize(std::make_shared<FakeAds>(), true, 45);
    FAIL();
  } catch (const exception::ReinitializedException& e) {
    EXPECT_STREQ(e.what(), "The Object is already intialized.");
  }
  EXPECT_EQ(ADSManager::provider(), first.get());
}

TEST_F(ADSManagerTest, AutomaticInterstitialsArePacedInRealTime) {
  auto ads = Init(true, 0.5f);
  world.Step(10);  // 1/6 s: too early, and no report at all
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnClaim"));
  EXPECT_TRUE(ads->reports.empty());
  // Slow motion does not stretch the interval.
  rt::Time::SetTimeScale(0.05f);
  // At scale 0.05 this is only 0.025 s of game time, so a timer on game time would still refuse.
  // The 1e-6 allows for rounding in the summed frame times.
  world.StepUntil([] { return rt::Time::realtimeSinceStartup() >= 0.5 - 1e-6; });
  EXPECT_TRUE(ADSManager::AutoShowInterstitial("OnClaim"));  // equality passes
  EXPECT_EQ(ads->reports,
            (std::vector<std::string>{"video_ads_available interstitial OnClaim success",
                                      "video_ads_started interstitial OnClaim start"}));
  EXPECT_EQ(ads->interShows, 1);
  // The accepted request restarted the interval, so the next one is too early.
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnFailed"));

  // Nothing ready: reported, refused, and the timer stays where it was.
  world.StepSeconds(0.6);
  // 0.6 s is past the 0.5 s interval, so the refusal now comes from availability and not from the
  // timer.
  ads->interReady = false;
  float last = ADSManager::lastTimerAds();
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnFailed"));
  EXPECT_EQ(ads->reports.back(), "video_ads_available interstitial OnFailed not_available");
  // If a failed try moved the timer, the next attempt would have to wait a full interval although
  // no ad was shown.
  EXPECT_EQ(ADSManager::lastTimerAds(), last);
}

TEST_F(ADSManagerTest, ZeroIntervalAtStartDisablesAutomaticInterstitialsForTheRun) {
  // Zero given to Initialize switches the automatic ads off, and the later 30 does not switch them
  // on again, though 40 s have passed. Zero set afterwards has the opposite effect, as
  // AppLovinADSTest shows.
  auto ads = Init(true, 0);
  ADSManager::SetShowInterstitialEvery(30);
  world.StepSeconds(40);
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnClaim"));
  EXPECT_TRUE(ads->reports.empty());
  EXPECT_TRUE(ADSManager::ShowInterstitial("OnClaim"));  // a direct request still works
}

TEST_F(ADSManagerTest, RewardCallbackIsKeptReplacedAndTakenBackExactly) {
  auto ads = Init(true, 45);
  auto* screen = rt::GameObject::Create("screen")->AddComponent<RewardScreen>();
  auto* other = rt::GameObject::Create("other")->AddComponent<RewardScreen>();
  auto pay = rt::Action::Bind(screen, &RewardScreen::OnRewarded);
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  ads->onCompleted();
  EXPECT_EQ(screen->paid, 1);

  // Not ready: refused, reported, and the stored callback stays.
  ads->rewardedReady = false;
  // The refused request must not store its callback, otherwise the next completion would pay other
  // in place of screen.
  EXPECT_FALSE(ADSManager::ShowRewardedVideo("SkipLevel",
                                             rt::Action::Bind(other, &RewardScreen::OnRewarded)));
  EXPECT_EQ(ads->reports.back(), "video_ads_available rewarded SkipLevel not_available");
  // This callback was never stored, so taking it back changes nothing and screen is paid again,
  // from 1 to 2.
  ADSManager::UnsubscribeOnRewarded(rt::Action::Bind(other, &RewardScreen::OnRewarded));
  ads->onCompleted();
  EXPECT_EQ(screen->paid, 2);
  // A new Bind to the same object and method removes the stored one, so callbacks match by target
  // and method, not by identity.
  ADSManager::UnsubscribeOnRewarded(rt::Action::Bind(screen, &RewardScreen::OnRewarded));
  ads->onCompleted();
  EXPECT_EQ(screen->paid, 2);
  EXPECT_EQ(other->paid, 0);
}

TEST_F(ADSManagerTest, ARewardArrivingAfterItsScreenIsGonePaysNothing) {
  auto ads = Init(true, 45);
  int wallet = 0;
  auto* go = rt::GameObject::Create("screen");
  auto* screen = go->AddComponent<RewardScreen>();
  screen->wallet = &wallet;
  auto pay = rt::Action::Bind(screen, &RewardScreen::OnRewarded);
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  ads->onCompleted();
  EXPECT_EQ(wallet, 1) << "a screen that is still there is paid";
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  // The step after Destroy makes sure the object is gone before the completion arrives.
  rt::Destroy(go);
  world.Step();
  ads->onCompleted();  // the handler's screen is gone
  // The total is read from wallet because the screen pointer may no longer be used.
  EXPECT_EQ(wallet, 1);
}

TEST_F(ADSManagerTest, BannerAndLoadsFollowTheUseFlags) {
  auto ads = Init(true, 45);
  EXPECT_TRUE(ADSManager::DisplayBanner());
  ads->banner = false;
  EXPECT_FALSE(ADSManager::DisplayBanner());
  // Still 1, so the refused call was stopped in the facade and never reached the provider.
  EXPECT_EQ(ads->bannerShows, 1);
  EXPECT_TRUE(ADSManager::LoadRewardedVideo());
  ADSManager::SetEnableInterstitial(false);
  EXPECT_FALSE(ADSManager::LoadInterstitial());
  // loads counts both kinds of ad, so 1 is the rewarded load alone.
  EXPECT_EQ(ads->loads, 1);
}

}  // namespace
}  // namespace ragshot::apps
