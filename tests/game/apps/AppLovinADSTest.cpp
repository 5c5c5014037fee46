/*
 * Drives AppLovinADS through ADSManager against a simulated mediation service whose settings, ads
 * and user are under the test's control. A request passes from the facade to the provider and on
 * to the service; Sdk::UserActs then plays the user, and the resulting notifications are queued,
 * so frames must be stepped before their effects are checked. Outcomes are read from the services'
 * recorders, with MetricsLines giving the reports as text. All of this is static state, so the
 * apps are reset around each test, and settings that affect start-up must be configured before the
 * provider is made.
 */
#include <gtest/gtest.h>

#include "AppsTestSupport.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::apps::vorn {
namespace {

using Sdk = rt::services::AdMediationSdk;
using test::MetricsLines;

// The identifiers differ so that a readiness or revenue check can tell which ad unit it concerns.
constexpr const char* kBanner = "3f9c1a7e52b04d68";
constexpr const char* kInter = "a41e8d03c7f2965b";
constexpr const char* kRewarded = "7b2d5e90f1c34a86";

struct RewardScreen : rt::Component {
  int paid = 0;
  void OnRewarded() { ++paid; }
};

class AppLovinADSTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ResetApps();
    Sdk::Settings s;
    // Start-up is immediate and a load takes 0.1 s, about six frames. Tests end an ad themselves
    // through UserActs, and zero revenue keeps purchase events out of tests that are not about
    // them.
    s.initDelaySeconds = 0;
    s.loadDelaySeconds = 0.1f;
    s.unattended = false;
    s.revenuePerAd = 0;
    Sdk::Configure(s);
  }
  void TearDown() override { test::ResetApps(); }

  // A provider whose service has reported that it is initialised, with the facade on it.
  std::shared_ptr<AppLovinADS> Start(float every = 45) {
    auto provider = std::make_shared<AppLovinADS>("rgsh-secret-key-0123456789",
                                                  AppLovinADS::AdUnits{kBanner, kInter, kRewarded},
                                                  true, true, true);
    ADSManager::Initialize(provider, true, every);
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the provider.
    EXPECT_TRUE(world.StepUntil([] { return AppLovinADS::isInited; }, 30));
    return provider;
  }
  void WaitInterstitialReady() {
    ADSManager::LoadInterstitial();
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(world.StepUntil([] { return Sdk::IsInterstitialReady(kInter); }, 60));
  }
  void WaitRewardedReady() {
    ADSManager::LoadRewardedVideo();
    ASSERT_TRUE(world.StepUntil([] { return Sdk::IsRewardedAdReady(kRewarded); }, 60));
  }
  // Lets the queued notifications reach the provider.
  void Deliver() { world.Step(2); }

  test::TestWorld world;
};

TEST_F(AppLovinADSTest, NothingIsReadyBeforeTheServiceReportsItIsInitialised) {
  // Starts from the fixture's settings and changes only the delay, before the provider exists and
  // begins its start-up.
  Sdk::Settings s = Sdk::settings();
  s.initDelaySeconds = 1;
  Sdk::Configure(s);
  auto provider = std::make_shared<AppLovinADS>(
      "rgsh-secret-key", AppLovinADS::AdUnits{kBanner, kInter, kRewarded}, true, true, true);
  ADSManager::Initialize(provider, true, 45);
  // Five frames are about 0.08 s, well short of the 1 s delay.
  world.Step(5);
  EXPECT_FALSE(AppLovinADS::isInited);
  EXPECT_FALSE(ADSManager::ShowRewardedVideo("CoinsX3", {}));
  // The refusal is still reported, even though the service is not up. The closing 1 is the
  // "connection" parameter.
  EXPECT_EQ(MetricsLines(), (std::vector<std::string>{
                                "video_ads_available rewarded CoinsX3 not_available 1", "send"}));
  // The key never reaches the record in the clear.
  for (const rt::Json& e : Sdk::recorder().events())
    EXPECT_EQ(e.Dump().find("rgsh-secret-key"), std::string::npos) << e.Dump();
  world.StepSeconds(1.1);
  EXPECT_TRUE(AppLovinADS::isInited);
}

TEST_F(AppLovinADSTest, InterstitialReportsEachStageInOrderAndReloadsWhenHidden) {
  Start();
  WaitInterstitialReady();
  ASSERT_TRUE(ADSManager::ShowInterstitial("OnClaim"));
  ASSERT_TRUE(Sdk::isAdShowing());
  EXPECT_EQ(Sdk::showingPlacement(), "OnClaim");
  // Showing an ad uses up the loaded one.
  EXPECT_FALSE(Sdk::IsInterstitialReady(kInter));
  // A click does not end the ad, so it can still be watched to the end. Delivering in between
  // keeps the two reports apart and in order.
  Sdk::UserActs(Sdk::UserAction::Click);
  Deliver();
  Sdk::UserActs(Sdk::UserAction::WatchToEnd);
  Deliver();
  EXPECT_EQ(MetricsLines(),
            (std::vector<std::string>{"video_ads_available interstitial OnClaim success 1", "send",
                                      "video_ads_started interstitial OnClaim start 1", "send",
                                      "video_ads_watch interstitial OnClaim clicked 1", "send",
                                      "video_ads_watch interstitial OnClaim watched 1", "send"}));
  // Parameter keys in their fixed order.
  const rt::Json first = rt::services::EventMetricsSdk::recorder().events().front();
  std::vector<std::string> keys;
  for (const auto& [k, v] : first.find("parameters")->asObject()) keys.push_back(k);
  // Alphabetical order would put "connection" second, so this also relies on the object keeping
  // its keys in the order they were added.
  EXPECT_EQ(keys, (std::vector<std::string>{"ad_type", "placement", "result", "connection"}));
  // Hidden asks for the next one.
  EXPECT_TRUE(world.StepUntil([] { return Sdk::IsInterstitialReady(kInter); }, 60));
}

TEST_F(AppLovinADSTest, RewardPaysOnceEarnedAndNeverWhenClosedEarlyOrItsScreenIsGone) {
  Start();
  auto* screen = rt::GameObject::Create("screen")->AddComponent<RewardScreen>();
  auto pay = rt::Action::Bind(screen, &RewardScreen::OnRewarded);

  WaitRewardedReady();
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3", pay));
  Sdk::UserActs(Sdk::UserAction::WatchToEnd);
  Deliver();
  EXPECT_EQ(screen->paid, 1);
  EXPECT_EQ(MetricsLines().back(), "send");
  // Each report is followed by its own "send", so the latest report is the last line but one.
  EXPECT_EQ(MetricsLines()[MetricsLines().size() - 2],
            "video_ads_watch rewarded CoinsX3 watched 1");

  // Closed before the end: no reward, no report, a new load.
  WaitRewardedReady();
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("SkipLevel", pay));
  // Counted after the show, when the availability and start reports are already in, so anything
  // extra would come from the closing.
  size_t reports = MetricsLines().size();
  Sdk::UserActs(Sdk::UserAction::CloseEarly);
  Deliver();
  EXPECT_EQ(screen->paid, 1);
  EXPECT_EQ(MetricsLines().size(), reports);
  // The test asks for no load here, so the ad can only be ready because the provider asked for one
  // itself.
  EXPECT_TRUE(world.StepUntil([] { return Sdk::IsRewardedAdReady(kRewarded); }, 60));

  // The screen is destroyed while the video plays: the late reward pays nothing.
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("RewardSkin", pay));
  rt::Destroy(screen->gameObject());
  world.Step();
  Sdk::UserActs(Sdk::UserAction::WatchToEnd);
  Deliver();
  // The viewing is still reported although nobody is left to pay; screen must not be read any
  // more.
  EXPECT_EQ(MetricsLines()[MetricsLines().size() - 2],
            "video_ads_watch rewarded RewardSkin watched 1");
}

TEST_F(AppLovinADSTest, DisplayFailureReloadsAndReportsFailWithoutCallingBack) {
  Start();
  auto* screen = rt::GameObject::Create("screen")->AddComponent<RewardScreen>();
  Sdk::Settings s = Sdk::settings();
  // A value of 1 makes the display fail while loading still works.
  s.displayFailure = 1;
  Sdk::Configure(s);
  WaitRewardedReady();
  // Returns true because the request was accepted; the failure arrives later as a notification. A
  // true result therefore does not prove that the ad was seen.
  ASSERT_TRUE(ADSManager::ShowRewardedVideo("CoinsX3",
                                            rt::Action::Bind(screen, &RewardScreen::OnRewarded)));
  Deliver();
  EXPECT_FALSE(Sdk::isAdShowing());
  EXPECT_EQ(MetricsLines()[MetricsLines().size() - 2], "video_ads_started rewarded CoinsX3 fail 1");
  EXPECT_EQ(screen->paid, 0);
  EXPECT_TRUE(world.StepUntil([] { return Sdk::IsRewardedAdReady(kRewarded); }, 60));
}

TEST_F(AppLovinADSTest, RevenueBecomesAPurchaseAndABusinessEventOnlyWhenPositive) {
  struct Case {
    double revenue;
    int amount;  // -1: nothing sent
  };
  // The amount is the revenue times 100000 with the fraction dropped: 0.02 gives 2000, and
  // 0.000015 gives 1.5 and so 1. 0.29 must come out as 29000, not 28999. 1e6 would give
  // 100000000000, too large for an int, and is held at 2147483647. Zero and negative revenue send
  // nothing.
  for (const Case c : {Case{0.02, 2000}, Case{0.29, 29000}, Case{0.000015, 1}, Case{0.0, -1},
                       Case{-0.5, -1}, Case{1e6, 2147483647}}) {
    SCOPED_TRACE(c.revenue);
    // Every case needs a fresh start: Initialize refuses a second provider, and events of earlier
    // cases would spoil the counts.
    test::ResetApps();
    FirebaseEvents::isInited = true;
    Sdk::Settings s;
    s.initDelaySeconds = 0;
    s.loadDelaySeconds = 0;
    s.unattended = false;
    s.revenuePerAd = c.revenue;
    s.countryCode = "DE";
    Sdk::Configure(s);
    // The world, and its log with it, lasts through all cases, so lines are compared with the
    // count taken before each one.
    const int linesBefore = world.CountLogged("EventPurchase is sent");
    Start();
    WaitInterstitialReady();
    ASSERT_TRUE(ADSManager::ShowInterstitial("OnFailed"));
    // No user action is needed: the revenue is reported while the ad is still on screen.
    Deliver();
    std::vector<rt::Json> business;
    // The recorder may hold other kinds of event too, so only the business ones are kept.
    for (const rt::Json& e : rt::services::GameAnalyticsSdk::recorder().events())
      if (e.find("event")->asString() == "business") business.push_back(e);
    auto purchases = rt::services::AppAnalyticsSdk::recorder().events();
    if (c.amount < 0) {
      EXPECT_TRUE(business.empty());
      EXPECT_TRUE(purchases.empty());
      EXPECT_EQ(world.CountLogged("EventPurchase is sent"), linesBefore);
      continue;
    }
    ASSERT_EQ(business.size(), 1u);
    EXPECT_EQ(business[0].find("amount")->asInt(), c.amount);
    EXPECT_EQ(business[0].find("currency")->asString(), "USD");
    EXPECT_EQ(business[0].find("itemType")->asString(), "ADS");
    EXPECT_EQ(business[0].find("itemId")->asString(), kInter);
    EXPECT_EQ(business[0].find("cartType")->asString(), "Standard");
    EXPECT_EQ(
        world.CountLogged(std::string("EventPurchase is sent, adInfo.AdUnitIdentifier: ") + kInter),
        linesBefore + 1);
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].find("event")->asString(), AppLovinADS::kPurchaseEvent);
    std::vector<std::string> keys;
    for (const auto& [k, v] : purchases[0].find("parameters")->asObject()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"adUnitIdentifier", "currency", "networkName",
                                              "value", "location"}));
    EXPECT_EQ(purchases[0].find("parameters")->find("location")->asString(), "DE");
    // The purchase carries the revenue as it was, without the scaling, truncation and upper limit
    // of the business amount.
    EXPECT_DOUBLE_EQ(purchases[0].find("parameters")->find("value")->asDouble(), c.revenue);
  }
}

TEST_F(AppLovinADSTest, AutomaticInterstitialPacingOverTheRealProvider) {
  Start(0.5f);
  WaitInterstitialReady();
  // Too early after initialisation: refused before any report.
  ASSERT_LT(rt::Time::realtimeSinceStartup(), 0.5);
  // The wait above ends inside the 0.5 s interval and an ad is ready, so only the timer can refuse
  // here.
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnClaim"));
  EXPECT_TRUE(MetricsLines().empty());

  world.StepSeconds(1);
  ASSERT_TRUE(ADSManager::AutoShowInterstitial("OnClaim"));
  // The time of the last accepted request, the base for the exact intervals set below.
  const float shownAt = ADSManager::lastTimerAds();
  Sdk::UserActs(Sdk::UserAction::CloseEarly);
  // The reload takes about 0.1 s, so the next request finds an ad ready but comes inside the
  // interval.
  ASSERT_TRUE(world.StepUntil([] { return Sdk::IsInterstitialReady(kInter); }, 60));
  // A second request inside the interval sends nothing at all.
  size_t reports = MetricsLines().size();
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnFailed"));
  EXPECT_EQ(MetricsLines().size(), reports);

  // Exactly the interval after the last accepted one passes; a frame short of it does not.
  world.Step(20);
  // One frame more than the time elapsed. With a show at 1.2 and now 1.7 the interval is about
  // 0.517 against 0.5 elapsed, so the request is refused. After one step it is set to the elapsed
  // time itself, and equality passes. The clock is cast to float first because the stored time is
  // a float.
  ADSManager::SetShowInterstitialEvery(static_cast<float>(rt::Time::realtimeSinceStartup()) +
                                       1.0f / 60 - shownAt);
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnFailed"));
  world.Step();
  ADSManager::SetShowInterstitialEvery(static_cast<float>(rt::Time::realtimeSinceStartup()) -
                                       shownAt);
  EXPECT_TRUE(ADSManager::AutoShowInterstitial("OnFailed"));
  Sdk::UserActs(Sdk::UserAction::CloseEarly);

  // A level whose curve gives zero or less lets every request pass the time test.
  ADSManager::SetShowInterstitialEvery(0);
  // Only the time test is lifted; an ad must still be loaded for the request to succeed.
  ASSERT_TRUE(world.StepUntil([] { return Sdk::IsInterstitialReady(kInter); }, 60));
  EXPECT_TRUE(ADSManager::AutoShowInterstitial("OnClaim"));
  Sdk::UserActs(Sdk::UserAction::CloseEarly);
  ADSManager::SetShowInterstitialEvery(-3);
  ASSERT_TRUE(world.StepUntil([] { return Sdk::IsInterstitialReady(kInter); }, 60));
  EXPECT_TRUE(ADSManager::AutoShowInterstitial("OnClaim"));
}

TEST_F(AppLovinADSTest, NoFillIsNotAvailableAndTheCheckLeavesALoadRequested) {
  Sdk::Settings s = Sdk::settings();
  // With a fill of 0 no load brings an ad, so the service is up but never ready.
  s.fill = 0;
  Sdk::Configure(s);
  Start(0.1f);
  // 1 s is past the 0.1 s interval, so the request gets through the timer and fails on
  // availability.
  world.StepSeconds(1);
  const float last = ADSManager::lastTimerAds();
  EXPECT_FALSE(ADSManager::AutoShowInterstitial("OnClaim"));
  EXPECT_EQ(MetricsLines(),
            (std::vector<std::string>{"video_ads_available interstitial OnClaim not_available 1",
                                      "send"}));
  EXPECT_EQ(ADSManager::lastTimerAds(), last);
  int loads = 0;
  for (const rt::Json& e : Sdk::recorder().events())
    loads += e.find("event")->asString() == "load" ? 1 : 0;
  // The test never asks for a load itself, so this one comes from the provider. Loads of all ad
  // units are counted, so a repeated request would show up too.
  EXPECT_EQ(loads, 1);
}

TEST_F(AppLovinADSTest, BannerIsMadeAtTheBottomCentreOnceTheServiceIsUp) {
  Start();
  EXPECT_TRUE(ADSManager::DisplayBanner());
  EXPECT_TRUE(Sdk::IsBannerShowing(kBanner));
  ADSManager::HideBanner();
  EXPECT_FALSE(Sdk::IsBannerShowing(kBanner));
  std::vector<std::string> kinds;
  for (const rt::Json& e : Sdk::recorder().events()) {
    std::string kind = e.find("event")->asString();
    // Searching backwards from position 0 can match only at the start, so this keeps the events
    // whose name begins with "banner".
    if (kind.rfind("banner", 0) == 0) kinds.push_back(kind);
    if (kind == "banner_create") {
      EXPECT_EQ(e.find("position")->asString(), "bottom_center");
    }
    if (kind == "banner_extra_parameter") {
      EXPECT_EQ(e.find("key")->asString(), "adaptive_banner");
      EXPECT_EQ(e.find("value")->asString(), "false");
    }
  }
  // Also proves that the checks inside the loop ran, since each of those events must occur exactly
  // once and in this order.
  EXPECT_EQ(kinds, (std::vector<std::string>{"banner_create", "banner_extra_parameter",
                                             "banner_background", "banner_show", "banner_hide"}));
}

}  // namespace
}  // namespace ragshot::apps::vorn
