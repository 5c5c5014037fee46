/*
 * Turns the start-up settings in JSON into an AppsSettings object, field by field. A field left
 * out falls back to the value the new object already holds or to a literal given here; a number
 * out of range or a word that is not accepted is reported through Fail under the field's name. The
 * ad sandbox block has a reader of its own. RegisterAppsAssets hands ReadAppsSettings to the asset
 * database, which calls it with a reader for the data.
 */
#include "content/data/AppsAssets.h"

#include <cctype>
#include <memory>

#include "game/apps/AppsSettings.h"
#include "game/data/AssetDatabase.h"

namespace ragshot::content {

using apps::AppsSettings;
using data::AssetReader;
using Sdk = rt::services::AdMediationSdk;

namespace {

// Checks the shape alone: 16 characters, digits or a to f in either case. "0123456789abcdef"
// passes; an empty string or one of 15 characters fails on its length.
bool IsAdUnit(const std::string& id) {
  if (id.size() != 16) return false;
  // The unsigned type keeps bytes above 127 from reaching isxdigit as negative values, which would
  // be undefined behaviour.
  for (unsigned char c : id)
    if (!std::isxdigit(c)) return false;
  return true;
}

// Both ends are allowed, so 0 and 1 pass and 1.5 is reported. The fallback goes through the same
// check as a value from the data.
double Chance(const AssetReader& r, const std::string& field, double fallback) {
  double v = r.Double(field, fallback);
  if (v < 0 || v > 1) r.Fail(field, "must be between 0 and 1");
  return v;
}

// Zero is accepted and there is no upper limit.
float Seconds(const AssetReader& r, const std::string& field, float fallback) {
  float v = r.Float(field, fallback);
  if (v < 0) r.Fail(field, "must not be negative");
  return v;
}

// Starts from default settings and passes a field's current value as its own fallback, so a key
// left out keeps the SDK's default. The two enum fields differ: their defaults are the words given
// here.
Sdk::Settings ReadSandbox(const AssetReader& r) {
  Sdk::Settings s;
  s.fill = Chance(r, "fill", s.fill);
  s.loadDelaySeconds = Seconds(r, "loadDelaySeconds", s.loadDelaySeconds);
  s.initDelaySeconds = Seconds(r, "initDelaySeconds", s.initDelaySeconds);
  // The comparison is exact, so "applies" in lower case is reported and not taken as Applies.
  std::string consent = r.String("consentDialogState", "DoesNotApply");
  if (consent == "Unknown")
    s.consentDialogState = Sdk::ConsentDialogState::Unknown;
  else if (consent == "Applies")
    s.consentDialogState = Sdk::ConsentDialogState::Applies;
  else if (consent == "DoesNotApply")
    s.consentDialogState = Sdk::ConsentDialogState::DoesNotApply;
  else
    r.Fail("consentDialogState", "must be Unknown, Applies or DoesNotApply");
  s.countryCode = r.String("countryCode", s.countryCode);
  s.networkName = r.String("networkName", s.networkName);
  s.revenuePerAd = r.Double("revenuePerAd", s.revenuePerAd);
  if (s.revenuePerAd < 0) r.Fail("revenuePerAd", "must not be negative");
  s.displayFailure = Chance(r, "displayFailure", s.displayFailure);
  s.unattended = r.Bool("unattended", s.unattended);
  std::string action = r.String("unattendedAction", "WatchToEnd");
  if (action == "WatchToEnd")
    s.unattendedAction = Sdk::UserAction::WatchToEnd;
  else if (action == "CloseEarly")
    s.unattendedAction = Sdk::UserAction::CloseEarly;
  else if (action == "Click")
    s.unattendedAction = Sdk::UserAction::Click;
  else
    r.Fail("unattendedAction", "must be WatchToEnd, CloseEarly or Click");
  s.adSeconds = Seconds(r, "adSeconds", s.adSeconds);
  return s;
}

std::shared_ptr<AppsSettings> ReadAppsSettings(const AssetReader& r) {
  auto s = std::make_shared<AppsSettings>();
  s->autoInitialize = r.Bool("autoInitialize", s->autoInitialize);
  s->integrateFacebook = r.Bool("integrateFacebook", s->integrateFacebook);
  s->appLabels = r.String("appLabels", s->appLabels);
  s->appFacebookID = r.String("appFacebookID", s->appFacebookID);
  s->clientTokens = r.String("clientTokens", s->clientTokens);
  s->integrateADS = r.Bool("integrateADS", s->integrateADS);
  std::string type = r.String("showADSType", "Simulator");
  if (type == "Simulator")
    s->showADSType = apps::ShowADSType::Simulator;
  else if (type == "Debug")
    s->showADSType = apps::ShowADSType::Debug;
  else if (type == "Non")
    s->showADSType = apps::ShowADSType::Non;
  else
    r.Fail("showADSType", "must be Simulator, Debug or Non");

  // Missing fields of this block take the literals below, not the defaults of the struct.
  AssetReader ads = r.Child("adsInfo");
  s->adsInfo.useBanner = ads.Bool("useBanner", true);
  std::string position = ads.String("bannerPosition", "BOTTOM");
  if (position == "TOP")
    s->adsInfo.bannerPosition = apps::BannerPosition::TOP;
  else if (position == "BOTTOM")
    s->adsInfo.bannerPosition = apps::BannerPosition::BOTTOM;
  else
    ads.Fail("bannerPosition", "must be TOP or BOTTOM");
  s->adsInfo.useInterstitial = ads.Bool("useInterstitial", true);
  s->adsInfo.showInterstitialEvery = ads.Float("showInterstitialEvery", 45);
  s->adsInfo.useRewardedVideo = ads.Bool("useRewardedVideo", true);

  s->androidKey = r.String("androidKey", s->androidKey);
  s->iosKey = r.String("iosKey", s->iosKey);
  s->integrateGameAnalytics = r.Bool("integrateGameAnalytics", s->integrateGameAnalytics);
  s->debugMode = r.Bool("debugMode", s->debugMode);
  s->bannerAdUnit = r.String("bannerAdUnit", "");
  s->interstitialAdUnit = r.String("interstitialAdUnit", "");
  s->rewardedAdUnit = r.String("rewardedAdUnit", "");
  // With ads off, the key and the ad units may be left empty. With ads on, the units are read
  // again by field name so that Fail can point at the wrong one; a missing unit arrives as an
  // empty string and fails the length check.
  if (s->integrateADS) {
    if (s->androidKey.empty()) r.Fail("androidKey", "must not be empty when integrateADS is on");
    for (const char* field : {"bannerAdUnit", "interstitialAdUnit", "rewardedAdUnit"})
      if (!IsAdUnit(r.String(field, ""))) r.Fail(field, "must be 16 hexadecimal digits");
  }
  s->attributionDevKey = r.String("attributionDevKey", "");
  s->attributionAppId = r.String("attributionAppId", "");
  s->privacyPolicyUrl = r.String("privacyPolicyUrl", "");
  s->storePageUrl = r.String("storePageUrl", "");
  // An absent block leaves adMediationSandbox as it was constructed, while an empty block still
  // assigns settings made of defaults.
  if (r.Has("adMediationSandbox"))
    s->adMediationSandbox = ReadSandbox(r.Child("adMediationSandbox"));
  return s;
}

}  // namespace

void RegisterAppsAssets() { data::AssetDatabase::Register<AppsSettings>(ReadAppsSettings); }

}  // namespace ragshot::content
