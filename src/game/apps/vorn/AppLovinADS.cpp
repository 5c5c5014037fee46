/*
 * Adapts the ad-mediation SDK to the IADS interface. The constructor subscribes to the
 * initialisation notice and starts the SDK; once the notice arrives, the banner is created and the
 * other handlers are attached. Showing a full-screen ad stores the caller's callback, marks the
 * screen as taken through FullScreenAd and hands over to the SDK, whose hidden or failed notice
 * releases the screen and requests the next ad. Revenue notices go on to Firebase and
 * GameAnalytics. Each subscription records its own undo for the destructor to run, because the
 * handlers capture this object.
 */
#include "game/apps/vorn/AppLovinADS.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "game/apps/FirebaseEvents.h"
#include "game/apps/FullScreenAd.h"
#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/services/EventMetricsSdk.h"
#include "runtime/services/GameAnalyticsSdk.h"

namespace ragshot::apps::vorn {

namespace {
// Revenue in US dollars as the business event's integer amount (x 100000, toward zero),
// kept inside the 32-bit range. The product is rounded first when it is a whole number but
// for the binary error of the multiplication (0.29 x 100000 gives 28999.999999999996).
int BusinessAmount(double revenue) {
  double amount = revenue * 100000.0;
  // For 0.29 the gap to 29000 is far below the tolerance, so the result is 29000; 0.000129 gives
  // 12.9, which is not near a whole number and is cut to 12.
  if (std::fabs(amount - std::round(amount)) < 1e-6) amount = std::round(amount);
  amount = std::trunc(amount);
  // Converting a double beyond the int range is undefined, so the cap comes before the cast; it
  // takes effect from about 21474.84 dollars. The caller passes only revenue above zero, so there
  // is no lower bound.
  if (amount >= static_cast<double>(std::numeric_limits<int32_t>::max()))
    return std::numeric_limits<int32_t>::max();
  return static_cast<int>(amount);
}

// Subscribes the handler and returns the matching undo step. The closure hides the event's type,
// so subscriptions to different events fit in one list of plain functions.
template <class E, class F>
std::function<void()> Subscribe(E& (*event)(), F handler) {
  int id = event().Subscribe(std::move(handler));
  // Looked up again at unsubscription: the service may have been reset meanwhile.
  return [event, id] { event().Unsubscribe(id); };
}
}  // namespace

AppLovinADS::AppLovinADS(const std::string& key, AdUnits units, bool useBanner,
                         bool useInterstitial, bool useRewardedVideo)
    : _bannerUniyAD(std::move(units.banner)),
      _interstitialUniyAD(std::move(units.interstitial)),
      _rewardedVideoUniyAD(std::move(units.rewarded)),
      _useBanner(useBanner),
      _useInterstitial(useInterstitial),
      _useRewardsVideo(useRewardedVideo) {
  // Subscribed before InitializeSdk, so the notice is caught even if it is raised during that
  // call.
  _unsubscribe.push_back(Subscribe(
      &Sdk::onSdkInitialized, [this](const Sdk::SdkConfiguration& c) { OnSdkInitialized(c); }));
  Sdk::SetSdkKey(key);
  Sdk::InitializeSdk({_bannerUniyAD, _interstitialUniyAD, _rewardedVideoUniyAD});
}

AppLovinADS::~AppLovinADS() {
  for (auto& off : _unsubscribe) off();
}

void AppLovinADS::OnSdkInitialized(const Sdk::SdkConfiguration&) {
  isInited = true;
  CreateBanner();
  using Info = const Sdk::AdInfo&;
  using Error = const Sdk::ErrorInfo&;
  using Unit = const std::string&;
  auto& u = _unsubscribe;
  u.push_back(Subscribe(&Sdk::onInterstitialDisplayFailed, [this](Unit, Error, Info info) {
    FullScreenAd::Closed();
    LoadInterstitial();
    EventStatue(EventADSType::video_ads_started, ADSType::interstitial, info.placement, "fail");
  }));
  u.push_back(Subscribe(&Sdk::onInterstitialClicked, [this](Unit, Info info) {
    EventStatue(EventADSType::video_ads_watch, ADSType::interstitial, info.placement, "clicked");
  }));
  u.push_back(Subscribe(&Sdk::onInterstitialHidden, [this](Unit, Info info) {
    // The ad is marked closed before the caller's callback runs, so that code no longer sees this
    // ad as showing.
    FullScreenAd::Closed();
    if (_onClosedInterstitial) _onClosedInterstitial();
    LoadInterstitial();
    EventStatue(EventADSType::video_ads_watch, ADSType::interstitial, info.placement, "watched");
  }));
  u.push_back(Subscribe(&Sdk::onRewardedDisplayFailed, [this](Unit, Error, Info info) {
    FullScreenAd::Closed();
    LoadRewardedVideo();
    EventStatue(EventADSType::video_ads_started, ADSType::rewarded, info.placement, "fail");
  }));
  // The service rewards before it hides the video, so the game is still paused when the
  // reward is paid.
  u.push_back(Subscribe(&Sdk::onRewardedHidden, [this](Unit, Info) {
    FullScreenAd::Closed();
    LoadRewardedVideo();
  }));
  // The reward is paid on this notice and not on hiding, so a video closed without a reward pays
  // nothing.
  u.push_back(
      Subscribe(&Sdk::onRewardedReceivedReward, [this](Unit, const Sdk::Reward&, Info info) {
        if (_onCompletedRewardsVideo) _onCompletedRewardsVideo();
        EventStatue(EventADSType::video_ads_watch, ADSType::rewarded, info.placement, "watched");
      }));
  u.push_back(Subscribe(&Sdk::onRewardedClicked, [this](Unit, Info info) {
    EventStatue(EventADSType::video_ads_watch, ADSType::rewarded, info.placement, "clicked");
  }));
  // One handler serves all three ad kinds, since the notice itself carries the unit and the
  // amount.
  auto revenue = [this](Unit unit, Info info) { OnAdRevenuePaidEvent(unit, info); };
  u.push_back(Subscribe(&Sdk::onRewardedRevenuePaid, revenue));
  u.push_back(Subscribe(&Sdk::onInterstitialRevenuePaid, revenue));
  u.push_back(Subscribe(&Sdk::onBannerRevenuePaid, revenue));
}

void AppLovinADS::CreateBanner() {
  // Switching banners on later only sets the flag, so this has to be called again to create one.
  if (!_useBanner) return;
  Sdk::CreateBanner(_bannerUniyAD, Sdk::BannerPosition::BottomCenter);
  Sdk::SetBannerExtraParameter(_bannerUniyAD, "adaptive_banner", "false");
  Sdk::SetBannerBackgroundColor(_bannerUniyAD, rt::Color::white());
}

bool AppLovinADS::DisplayBanner() {
  if (!_useBanner) return false;
  Sdk::ShowBanner(_bannerUniyAD);
  return true;
}

void AppLovinADS::HideBanner() { Sdk::HideBanner(_bannerUniyAD); }

bool AppLovinADS::DestroyBanner() {
  Sdk::DestroyBanner(_bannerUniyAD);
  return true;
}

void AppLovinADS::LoadInterstitial() {
  if (_useInterstitial) Sdk::LoadInterstitial(_interstitialUniyAD);
}

void AppLovinADS::LoadRewardedVideo() {
  if (_useRewardsVideo) Sdk::LoadRewardedAd(_rewardedVideoUniyAD);
}

bool AppLovinADS::IsInterstitialAvailable() {
  if (!_useInterstitial) return false;
  // The query has a side effect: an ad that is not ready is requested here. Readiness is then
  // asked again, so a load that finishes at once counts, while a slower one returns false and can
  // succeed on a later call.
  if (!Sdk::IsInterstitialReady(_interstitialUniyAD)) LoadInterstitial();
  return Sdk::IsInterstitialReady(_interstitialUniyAD);
}

bool AppLovinADS::IsRewardedideoAvailable() {
  if (!_useRewardsVideo) return false;
  if (!Sdk::IsRewardedAdReady(_rewardedVideoUniyAD)) LoadRewardedVideo();
  return Sdk::IsRewardedAdReady(_rewardedVideoUniyAD);
}

bool AppLovinADS::ShowInterstitial(const std::string& placementName, rt::Action onClose) {
  // A refused show leaves the stored callback and the pause untouched.
  if (!IsInterstitialAvailable()) return false;
  _onClosedInterstitial = std::move(onClose);
  // Opened comes before the SDK call, so a hidden or failed notice raised during that call finds
  // its matching open.
  FullScreenAd::Opened();
  Sdk::ShowInterstitial(_interstitialUniyAD, placementName);
  return true;
}

bool AppLovinADS::ShowRewardedVideo(const std::string& placementName, rt::Action onCompleted,
                                    rt::Action) {
  if (!IsRewardedideoAvailable()) return false;
  // Has to be in place before the show, as the reward handler reads this field.
  _onCompletedRewardsVideo = std::move(onCompleted);
  FullScreenAd::Opened();
  Sdk::ShowRewardedAd(_rewardedVideoUniyAD, placementName);
  return true;
}

void AppLovinADS::EventStatue(EventADSType eventADSType, ADSType adsType,
                              const std::string& placement, const std::string& result) {
  using Metrics = rt::services::EventMetricsSdk;
  rt::Json parameters = rt::Json::MakeObject();
  parameters.set("ad_type", ToString(adsType));
  parameters.set("placement", placement);
  parameters.set("result", result);
  // Reachability is sampled when the event is reported, not when the ad was requested.
  parameters.set("connection", rt::Application::internetReachable() ? 1 : 0);
  Metrics::ReportEvent(ToString(eventADSType), parameters);
  // Sends the buffer now instead of leaving the event for a later batch.
  Metrics::SendEventsBuffer();
}

void AppLovinADS::OnAdRevenuePaidEvent(const std::string&, const Sdk::AdInfo& adInfo) {
  double revenue = adInfo.revenue;
  // The negated test also rejects NaN, which a plain "revenue <= 0" would let through.
  if (!(revenue > 0)) return;
  FirebaseEvents::LogEvent(kPurchaseEvent, {{"adUnitIdentifier", adInfo.adUnitIdentifier},
                                            {"currency", std::string("USD")},
                                            {"networkName", adInfo.networkName},
                                            {"value", revenue},
                                            {"location", Sdk::configuration().countryCode}});
  rt::Log::Info("EventPurchase is sent, adInfo.AdUnitIdentifier: " + adInfo.adUnitIdentifier);
  // The two services get different units: for 0.0125 dollars Firebase receives 0.0125 and
  // GameAnalytics 1250.
  rt::services::GameAnalyticsSdk::NewBusinessEvent("USD", BusinessAmount(revenue), "ADS",
                                                   adInfo.adUnitIdentifier, "Standard");
}

}  // namespace ragshot::apps::vorn
