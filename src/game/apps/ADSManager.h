#pragma once

#include <memory>
#include <string>

#include "game/apps/IADS.h"
#include "runtime/core/Action.h"

namespace ragshot::apps {

// The one way to adverts: paces automatic interstitials, gates rewarded videos and the banner,
// reports every decision, and passes the reward callback on to the provider.
class ADSManager {
 public:
  static void Initialize(std::shared_ptr<IADS> adsMaker, bool autoInterstitial,
                         float showInterstitialEvery);
  static bool AllowShowInterstitial();
  static bool ShowInterstitial(const std::string& placementName);
  static bool AutoShowInterstitial(const std::string& placementName);
  static bool AllowShowRewardedVideo();
  static bool ShowRewardedVideo(const std::string& placementName, rt::Action onRewarded);
  static void UnsubscribeOnRewarded(const rt::Action& onRewarded);
  static bool AllowShowBanner();
  static bool DisplayBanner();
  static void HideBanner();
  static void DestroyBanner();
  static bool LoadInterstitial();
  static bool LoadRewardedVideo();

  static bool isInited() { return _isInited; }
  static float showInterstitialEvery() { return s_ShowInterstitialEvery; }
  static void SetShowInterstitialEvery(float seconds) { s_ShowInterstitialEvery = seconds; }
  static bool enableInterstitial();
  static void SetEnableInterstitial(bool v);
  static bool enableBanner();
  static void SetEnableBanner(bool v);
  static bool enableRewardedVideo();
  static void SetEnableRewardedVideo(bool v);
  static IADS* provider() { return s_ADSMaker.get(); }
  static bool allowAutoInterstitial() { return s_AllowAutoInterstitial; }
  static float lastTimerAds() { return s_LastTimerAds; }

  // Lets the provider go at process end; the facade then shows and loads nothing.
  static void Shutdown();
  // Back to the uninitialised state (tests only; the game never leaves the initialised state).
  static void ResetForTests();

 private:
  static void InterstitialAdClosed();
  static void OnRewardedVideoAdCompleted();
  static void CheckPlacement(const std::string& placementName);

  static inline bool _isInited = false;
  static inline float s_ShowInterstitialEvery = 45;
  static inline bool s_AllowAutoInterstitial = false;
  static inline float s_LastTimerAds = 0;
  static inline std::string s_InterstitialPlacement;
  static inline std::string s_RewardVideoPlacement;
  static inline rt::Action s_OnCompletedReward;
  static inline std::shared_ptr<IADS> s_ADSMaker;
};

}  // namespace ragshot::apps
