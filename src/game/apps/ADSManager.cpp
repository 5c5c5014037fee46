/*
 * Stands between the game and one ad provider, holding all its state in statics. Initialize must
 * come first; until then, requests to show or load are refused. A show request checks the
 * placement, asks whether the advert is allowed, reports the answer to the provider, remembers the
 * placement, logs the events and then calls the provider. The provider answers through the static
 * callbacks, which take no arguments and so rely on the remembered placement and reward.
 */
#include "game/apps/ADSManager.h"

#include "game/apps/EventsLogger.h"
#include "game/apps/FullScreenAd.h"
#include "game/apps/exception/AdsExceptions.h"
#include "runtime/time/Time.h"

namespace ragshot::apps {

const char* ToString(ADSType v) { return v == ADSType::interstitial ? "interstitial" : "rewarded"; }

const char* ToString(EventADSType v) {
  switch (v) {
    case EventADSType::video_ads_available:
      return "video_ads_available";
    case EventADSType::video_ads_started:
      return "video_ads_started";
    default:
      return "video_ads_watch";
  }
}

namespace {
float RealNow() { return static_cast<float>(rt::Time::realtimeSinceStartup()); }
}  // namespace

// Called before the initialised check, so an empty placement throws even when no provider is set.
void ADSManager::CheckPlacement(const std::string& placementName) {
  if (placementName.empty()) throw exception::ArgumentEmptryOrNullException();
}

void ADSManager::Initialize(std::shared_ptr<IADS> adsMaker, bool autoInterstitial,
                            float showInterstitialEvery) {
  // Both checks come before any assignment, so a failed call leaves the current provider and
  // timing as they were.
  if (_isInited) throw exception::ReinitializedException();
  if (!adsMaker) throw rt::ArgumentNullException("Value cannot be null. (Parameter 'adsMaker')");
  // An interval of zero or less switches automatic interstitials off; direct calls to
  // ShowInterstitial still work.
  s_AllowAutoInterstitial = autoInterstitial && showInterstitialEvery > 0;
  // From here on, being initialised implies a non-null provider, which lets other methods use it
  // after testing this flag alone.
  _isInited = true;
  s_ADSMaker = std::move(adsMaker);
  s_LastTimerAds = static_cast<float>(rt::Time::time());
  s_ShowInterstitialEvery = showInterstitialEvery;
}

bool ADSManager::AllowShowInterstitial() {
  // The order matters: the provider is dereferenced only after the earlier tests have shown that
  // it exists.
  return _isInited && enableInterstitial() && s_ADSMaker->IsInterstitialAvailable();
}

bool ADSManager::AllowShowRewardedVideo() {
  return _isInited && enableRewardedVideo() && s_ADSMaker->IsRewardedideoAvailable();
}

bool ADSManager::AllowShowBanner() { return _isInited && s_ADSMaker->useBanner(); }

bool ADSManager::AutoShowInterstitial(const std::string& p) {
  CheckPlacement(p);
  if (!s_AllowAutoInterstitial) return false;
  // With the last one at 100 s and an interval of 45, requests are refused until 145 s.
  if (RealNow() < s_LastTimerAds + s_ShowInterstitialEvery) return false;
  if (!ShowInterstitial(p)) return false;
  // Only a successful show restarts the interval. After a refusal the next call may try again at
  // once, and a direct ShowInterstitial does not move the timer.
  s_LastTimerAds = RealNow();
  return true;
}

bool ADSManager::ShowInterstitial(const std::string& p) {
  CheckPlacement(p);
  // An uninitialised facade neither reports nor touches a provider.
  if (!_isInited) return false;
  bool a = AllowShowInterstitial();
  // Reported for refusals too, so the provider also learns of requests that could not be met.
  s_ADSMaker->EventStatue(EventADSType::video_ads_available, ADSType::interstitial, p,
                          a ? "success" : "not_available");
  if (!a) return false;
  // Stored before the provider is called, because it may close the advert within that call and
  // InterstitialAdClosed needs the name.
  s_InterstitialPlacement = p;
  EventsLogger::AdEvent(AdType::Interstitial, p);
  EventsLogger::CustomEvent("ADS:ShowInterstitial:" + p, 1);
  s_ADSMaker->EventStatue(EventADSType::video_ads_started, ADSType::interstitial, p, "start");
  s_ADSMaker->ShowInterstitial(p, rt::Action::From(&ADSManager::InterstitialAdClosed));
  return true;
}

void ADSManager::InterstitialAdClosed() {
  EventsLogger::CustomEvent("ADS:ClonedInterstitial:" + s_InterstitialPlacement, 1);
  s_InterstitialPlacement.clear();
}

bool ADSManager::ShowRewardedVideo(const std::string& p, rt::Action onRewarded) {
  CheckPlacement(p);
  if (!_isInited) return false;
  bool a = AllowShowRewardedVideo();
  s_ADSMaker->EventStatue(EventADSType::video_ads_available, ADSType::rewarded, p,
                          a ? "success" : "not_available");
  if (!a) return false;
  // Kept before the provider is called, as completion may arrive during the call. It replaces any
  // earlier reward callback.
  s_OnCompletedReward = std::move(onRewarded);
  s_RewardVideoPlacement = p;
  EventsLogger::CustomEvent("ADS:ShowRewardedVideo:" + p, 1);
  EventsLogger::AdEvent(AdType::RewardedVideo, p);
  // The close action is empty, so only completion comes back to this class.
  s_ADSMaker->ShowRewardedVideo(p, rt::Action::From(&ADSManager::OnRewardedVideoAdCompleted),
                                rt::Action());
  s_ADSMaker->EventStatue(EventADSType::video_ads_started, ADSType::rewarded, p, "start");
  return true;
}

void ADSManager::OnRewardedVideoAdCompleted() {
  EventsLogger::CustomEvent("ADS:ClosedRewardedVideo:" + s_RewardVideoPlacement, 1);
  s_RewardVideoPlacement.clear();
  // A callback bound to a screen that is gone does nothing: the reward is not paid twice.
  if (s_OnCompletedReward) s_OnCompletedReward();
}

void ADSManager::UnsubscribeOnRewarded(const rt::Action& onRewarded) {
  // Clears the callback only if it is the caller's own, so a screen that leaves late cannot remove
  // one set by a newer request.
  if (s_OnCompletedReward == onRewarded) s_OnCompletedReward = rt::Action();
}

bool ADSManager::DisplayBanner() {
  if (!AllowShowBanner()) return false;
  // True means the request was passed on; the provider's own answer is not used.
  s_ADSMaker->DisplayBanner();
  return true;
}

void ADSManager::HideBanner() {
  if (_isInited) s_ADSMaker->HideBanner();
}

void ADSManager::DestroyBanner() {
  if (_isInited) s_ADSMaker->DestroyBanner();
}

bool ADSManager::LoadInterstitial() {
  if (!AllowShowInterstitial()) return false;
  s_ADSMaker->LoadInterstitial();
  return true;
}

bool ADSManager::LoadRewardedVideo() {
  if (!AllowShowRewardedVideo()) return false;
  s_ADSMaker->LoadRewardedVideo();
  return true;
}

// These getters and setters test the pointer rather than the flag. Without a provider they read as
// off, and a value set then is lost, not kept for a later provider.
bool ADSManager::enableInterstitial() { return s_ADSMaker && s_ADSMaker->useInterstitial(); }
void ADSManager::SetEnableInterstitial(bool v) {
  if (s_ADSMaker) s_ADSMaker->SetUseInterstitial(v);
}
bool ADSManager::enableBanner() { return s_ADSMaker && s_ADSMaker->useBanner(); }
void ADSManager::SetEnableBanner(bool v) {
  if (s_ADSMaker) s_ADSMaker->SetUseBanner(v);
}
bool ADSManager::enableRewardedVideo() { return s_ADSMaker && s_ADSMaker->useRewardedVideo(); }
void ADSManager::SetEnableRewardedVideo(bool v) {
  if (s_ADSMaker) s_ADSMaker->SetUseRewardedVideo(v);
}

void ADSManager::Shutdown() {
  // Clearing the flag along with the pointer keeps later calls from reaching a null provider. The
  // provider itself lives on if someone else shares it.
  _isInited = false;
  s_OnCompletedReward = rt::Action();
  s_ADSMaker.reset();
}

void ADSManager::ResetForTests() {
  // Full-screen adverts hold state of their own, so they are reset along with the fields here,
  // which return to their declared defaults.
  FullScreenAd::ResetForTests();
  _isInited = false;
  s_ShowInterstitialEvery = 45;
  s_AllowAutoInterstitial = false;
  s_LastTimerAds = 0;
  s_InterstitialPlacement.clear();
  s_RewardVideoPlacement.clear();
  s_OnCompletedReward = rt::Action();
  s_ADSMaker.reset();
}

}  // namespace ragshot::apps
