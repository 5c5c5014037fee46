#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Event.h"
#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the ad-mediation service: initialisation with a key and ad units, consent,
// load / ready / show per ad kind, the banner, and the ad notifications. Every notification is
// queued and delivered on the main thread once per frame (by a runtime system installed on
// first use), the way the real service's callbacks reach the game. A shown ad stays on screen
// until the "user" acts on it (WatchToEnd, CloseEarly, Click) or, when unattended, for
// `adSeconds` of real time. Each call and notification is recorded in
// <data dir>/analytics/ad_mediation.jsonl.
class AdMediationSdk {
 public:
  enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
  enum class AdFormat { Banner, Interstitial, Rewarded };
  enum class UserAction { WatchToEnd, CloseEarly, Click };
  enum class BannerPosition { TopCenter, BottomCenter };

  struct SdkConfiguration {
    ConsentDialogState consentDialogState = ConsentDialogState::Unknown;
    std::string countryCode;
  };
  struct AdInfo {
    std::string adUnitIdentifier;
    std::string adFormat;
    std::string networkName;
    std::string placement;
    double revenue = 0;  // US dollars
  };
  struct ErrorInfo {
    int code = 0;
    std::string message;
  };
  struct Reward {
    std::string label;
    int amount = 0;
  };

  // How the stand-in behaves (the service's side, not the game's).
  struct Settings {
    // Chance that a load fills, 0..1: 1 always, 0 never.
    double fill = 1;
    // Real seconds from a load request to its result.
    float loadDelaySeconds = 0.5f;
    // Real seconds from InitializeSdk to the initialised notification.
    float initDelaySeconds = 0.1f;
    ConsentDialogState consentDialogState = ConsentDialogState::DoesNotApply;
    std::string countryCode = "US";
    std::string networkName = "LocalNetwork";
    // Revenue paid for each displayed ad (0: none).
    double revenuePerAd = 0.02;
    // Chance that a ready ad fails to display, 0..1.
    double displayFailure = 0;
    // What an unattended ad does after `adSeconds` of real time; `unattended` false keeps it
    // on screen until someone acts.
    bool unattended = true;
    UserAction unattendedAction = UserAction::WatchToEnd;
    float adSeconds = 3;
  };

  using AdEvent = Event<const std::string&, const AdInfo&>;
  using AdFailedEvent = Event<const std::string&, const ErrorInfo&, const AdInfo&>;
  using RewardEvent = Event<const std::string&, const Reward&, const AdInfo&>;

  static void Configure(const Settings& settings);
  static const Settings& settings();
  static void SetSeed(uint64_t seed);

  static void SetSdkKey(const std::string& key);
  static void InitializeSdk(const std::vector<std::string>& adUnitIdentifiers);
  static bool IsInitialized();
  // The configuration the initialised notification carries (from the settings until then).
  static SdkConfiguration configuration();
  static void SetHasUserConsent(bool consent);
  static bool HasUserConsent();

  static void LoadInterstitial(const std::string& adUnitIdentifier);
  static bool IsInterstitialReady(const std::string& adUnitIdentifier);
  static void ShowInterstitial(const std::string& adUnitIdentifier, const std::string& placement,
                               const std::string& customData = "");
  static void LoadRewardedAd(const std::string& adUnitIdentifier);
  static bool IsRewardedAdReady(const std::string& adUnitIdentifier);
  static void ShowRewardedAd(const std::string& adUnitIdentifier, const std::string& placement,
                             const std::string& customData = "");

  static void CreateBanner(const std::string& adUnitIdentifier, BannerPosition position);
  static void SetBannerExtraParameter(const std::string& adUnitIdentifier, const std::string& key,
                                      const std::string& value);
  static void SetBannerBackgroundColor(const std::string& adUnitIdentifier, const Color& color);
  static void ShowBanner(const std::string& adUnitIdentifier);
  static void HideBanner(const std::string& adUnitIdentifier);
  static void DestroyBanner(const std::string& adUnitIdentifier);
  static bool IsBannerShowing(const std::string& adUnitIdentifier);
  static bool IsAnyBannerShowing();

  // The "user" in front of the ad now on screen; false when none is.
  static bool UserActs(UserAction action);
  static bool isAdShowing();
  static AdFormat showingFormat();
  static std::string showingPlacement();
  // Real seconds until the ad now on screen ends by itself (when unattended).
  static double showingSecondsLeft();

  // What the mediation debugger lists: every ad unit the game initialised with, per format it
  // was used for, and its state ("not requested", "loading", "ready", "showing", ...).
  struct AdUnitStatus {
    std::string adUnitIdentifier;
    std::string format;  // "interstitial", "rewarded", "banner"; empty when never used
    std::string state;
  };
  static std::vector<AdUnitStatus> adUnitStatuses();
  static bool IsInitializationStarted();
  // The key as records show it (MaskKey); empty when none was set.
  static std::string maskedSdkKey();

  // The service's own full-screen debugger over the game: the ad units, the network and the
  // consent flags. The game goes on under it; it takes the touches until it is closed.
  static void ShowMediationDebugger();
  static void HideMediationDebugger();
  static bool IsMediationDebuggerShowing();

  // Notifications, raised on the main thread.
  static Event<const SdkConfiguration&>& onSdkInitialized();
  static AdEvent& onInterstitialLoaded();
  static AdFailedEvent& onInterstitialLoadFailed();
  static AdEvent& onInterstitialDisplayed();
  static AdFailedEvent& onInterstitialDisplayFailed();
  static AdEvent& onInterstitialClicked();
  static AdEvent& onInterstitialHidden();
  static AdEvent& onInterstitialRevenuePaid();
  static AdEvent& onRewardedLoaded();
  static AdFailedEvent& onRewardedLoadFailed();
  static AdEvent& onRewardedDisplayed();
  static AdFailedEvent& onRewardedDisplayFailed();
  static AdEvent& onRewardedClicked();
  static AdEvent& onRewardedHidden();
  static RewardEvent& onRewardedReceivedReward();
  static AdEvent& onRewardedRevenuePaid();
  static AdEvent& onBannerRevenuePaid();

  // Advances timers by `realSeconds` and delivers queued notifications (the runtime system
  // calls it every frame; tests may call it directly).
  static void Pump(double realSeconds);
  static size_t queuedCount();
  static EventRecorder& recorder();
  // Forgets everything, subscribers included (tests).
  static void ResetForTests();

  static const char* Name(ConsentDialogState s);
  static const char* Name(AdFormat f);
  // A key shortened for records: its first four characters and "...".
  static std::string MaskKey(const std::string& key);
};

}  // namespace ragshot::rt::services
