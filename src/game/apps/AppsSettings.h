#pragma once

#include <string>

#include "game/apps/ADSInfo.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::apps {

enum class ShowADSType { Simulator = 0, Debug = 1, Non = 2 };
const char* ToString(ShowADSType v);

// The start-up settings asset "AppsSettings": which outside services start, their keys and
// identifiers, and the links the consent screen opens. Keys and identifiers live here only.
class AppsSettings {
 public:
  static constexpr const char* globalDirectoryPath = "Assets/_SDK/Resources/";

  bool autoInitialize = true;
  bool integrateFacebook = true;
  std::string appLabels;
  std::string appFacebookID = "Entry Facebook ID...";
  std::string clientTokens;
  bool integrateADS = false;
  ShowADSType showADSType = ShowADSType::Simulator;
  ADSInfo adsInfo;
  std::string androidKey = "Entry Android Key";
  std::string iosKey = "Entry IOS Key";
  bool integrateGameAnalytics = true;
  bool debugMode = true;

  // Ad unit identifiers of the ad-mediation service.
  std::string bannerAdUnit;
  std::string interstitialAdUnit;
  std::string rewardedAdUnit;
  // Attribution service keys.
  std::string attributionDevKey;
  std::string attributionAppId;
  // Outward links.
  std::string privacyPolicyUrl;
  std::string storePageUrl;
  // How the local ad-mediation stand-in behaves (fill, delays, consent region).
  rt::services::AdMediationSdk::Settings adMediationSandbox;
};

}  // namespace ragshot::apps
