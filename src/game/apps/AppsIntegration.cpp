/*
 * Builds the service objects chosen by the settings and keeps them in one list in start order.
 * LoadSettings supplies the asset, Initialize works through it once, and MakeAdsProvider picks one
 * ad provider and hands it to the ads facade. A provider override has to be set before Initialize,
 * since it is read only while the provider is built. Shutdown empties the list from its end and
 * allows another Initialize.
 */
#include "game/apps/AppsIntegration.h"

#include <cstdlib>
#include <filesystem>

#include "game/apps/ADSDebugger.h"
#include "game/apps/ADSManager.h"
#include "game/apps/ADSSimulator.h"
#include "game/apps/EventsDebug.h"
#include "game/apps/EventsLogger.h"
#include "game/apps/FacebookApp.h"
#include "game/apps/FirebaseEvents.h"
#include "game/apps/GameAnalyticsEvents.h"
#include "game/apps/exception/NullReferenceException.h"
#include "game/apps/vorn/AppLovinADS.h"
#include "game/data/AssetDatabase.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/services/AppAnalyticsSdk.h"

namespace ragshot::apps {

namespace {
constexpr const char* kSimulator = "simulator";
constexpr const char* kDebug = "debug";
constexpr const char* kSdk = "sdk";
}  // namespace

// An unknown name is logged and the earlier choice stays; an empty one clears it.
void AppsIntegration::SetProviderOverride(const std::string& provider) {
  if (!provider.empty() && provider != kSimulator && provider != kDebug && provider != kSdk) {
    rt::Log::Error("Unknown ads provider '" + provider + "': use simulator, debug or sdk");
    return;
  }
  s_ProviderOverride = provider;
}

std::shared_ptr<AppsSettings> AppsIntegration::LoadSettings() {
  try {
    return data::AssetDatabase::Get<AppsSettings>(appSettingsName);
  } catch (const rt::DataFileException&) {
    // Only a missing asset reads as none; a damaged one keeps its own message.
    std::error_code ec;
    // With an error_code the query doesn't throw: a path that can't be examined gives false and
    // also reads as none.
    if (!std::filesystem::exists(data::AssetDatabase::PathOf(appSettingsName), ec)) return nullptr;
    throw;
  }
}

std::shared_ptr<IApplication> AppsIntegration::MakeAdsProvider(const AppsSettings& settings) {
  // A non-empty override wins here, before platform or settings are looked at.
  std::string choice = s_ProviderOverride;
  if (choice.empty()) {
#if defined(__ANDROID__) || defined(__APPLE__)
    // Phones always run the real provider.
    choice = kSdk;
#else
    // Non, like any value besides Simulator and Debug, selects the real provider.
    choice = settings.showADSType == ShowADSType::Simulator ? kSimulator
             : settings.showADSType == ShowADSType::Debug   ? kDebug
                                                            : kSdk;
#endif
  }
  const ADSInfo& info = settings.adsInfo;
  std::shared_ptr<IADS> provider;
  if (choice == kSimulator) {
    provider = std::make_shared<ADSSimulator>(settings.androidKey, info.useBanner,
                                              info.useInterstitial, info.useRewardedVideo);
  } else if (choice == kDebug) {
    provider = std::make_shared<ADSDebugger>(settings.androidKey);
  } else {
    provider = std::make_shared<vorn::AppLovinADS>(
        settings.androidKey,
        vorn::AppLovinADS::AdUnits{settings.bannerAdUnit, settings.interstitialAdUnit,
                                   settings.rewardedAdUnit},
        info.useBanner, info.useInterstitial, info.useRewardedVideo);
    _adMediationStarted = true;
  }
  ADSManager::Initialize(provider, true, info.showInterstitialEvery);
  return provider;
}

void AppsIntegration::Initialize(std::shared_ptr<AppsSettings> settings) {
  // A repeated call returns before its settings are looked at, so even null passes.
  if (_isInited) return;
  if (!settings) throw exception::NullReferenceException(kMissingSettings);
  // Kept for later readers such as AttributionTracker, which takes its keys from here.
  _settings = settings;
  // The local ad-mediation service's behaviour (consent region, fill), whoever provides ads.
  rt::services::AdMediationSdk::Configure(settings->adMediationSandbox);
  if (settings->integrateFacebook) _applications.push_back(std::make_shared<FacebookApp>());
  if (settings->integrateADS) _applications.push_back(MakeAdsProvider(*settings));
  if (settings->integrateGameAnalytics) {
    auto sink = std::make_shared<GameAnalyticsEvents>();
    EventsLogger::AddEvent(sink);
    _applications.push_back(sink);
  }
  if (settings->debugMode) {
    auto sink = std::make_shared<EventsDebug>();
    EventsLogger::AddEvent(sink);
    _applications.push_back(sink);
  }
  // Runs whatever the settings say. The static below registers the exit handler on the first pass
  // only, so initialising again after Shutdown adds no second one.
  FirebaseEvents::Initialize();
  // The app-analytics check runs on a worker thread; join it before the process ends.
  static bool joinAtExit =
      (std::atexit([] { rt::services::AppAnalyticsSdk::WaitForChecks(); }), true);
  (void)joinAtExit;
  _isInited = true;
  rt::Log::Info("The apps is initialized...");
}

void AppsIntegration::Initialize() { Initialize(LoadSettings()); }

// A missing asset is an error here too; with autoInitialize off the loaded settings are dropped
// and settings() stays as it was.
void AppsIntegration::AutoInitialize() {
  std::shared_ptr<AppsSettings> settings = LoadSettings();
  if (!settings) throw exception::NullReferenceException(kMissingSettings);
  if (settings->autoInitialize) Initialize(settings);
}

void AppsIntegration::Shutdown() {
  // The facade ends first, while its provider is still in the list. The list is then popped from
  // the back, because clear() promises no order of destruction.
  ADSManager::Shutdown();
  while (!_applications.empty()) _applications.pop_back();
  _isInited = false;
}

void AppsIntegration::ResetForTests() {
  _applications.clear();
  _isInited = false;
  _adMediationStarted = false;
  _settings.reset();
  s_ProviderOverride.clear();
}

}  // namespace ragshot::apps
