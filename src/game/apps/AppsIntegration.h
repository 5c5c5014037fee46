#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/apps/AppsSettings.h"
#include "game/apps/IApplication.h"

namespace ragshot::apps {

// Brings up the outside services once per process, in a fixed order: the social service, the
// ad provider with the ads facade, the analytics sinks, the app-analytics service.
class AppsIntegration {
 public:
  static constexpr const char* appSettingsName = "AppsSettings";
  static constexpr const char* kMissingSettings = "AppsSettings not found in resource folder!";

  // Throws exception::NullReferenceException "AppsSettings not found in resource folder!" for
  // no settings.
  static void Initialize(std::shared_ptr<AppsSettings> settings);
  // Loads "AppsSettings" and initialises with it.
  static void Initialize();
  // For the start-up hook: initialises only when the settings ask for it.
  static void AutoInitialize();
  // The settings asset, or null when there is none.
  static std::shared_ptr<AppsSettings> LoadSettings();

  // Which ad provider to build, from the command line: "simulator", "debug" or "sdk"; empty
  // leaves it to the settings.
  static void SetProviderOverride(const std::string& provider);
  static const std::string& providerOverride() { return s_ProviderOverride; }

  static bool isInited() { return _isInited; }
  static const std::shared_ptr<AppsSettings>& settings() { return _settings; }
  // Whether the ad-mediation service was started (only the release provider starts it).
  static bool adMediationStarted() { return _adMediationStarted; }
  static const std::vector<std::shared_ptr<IApplication>>& applications() { return _applications; }

  // Ends the outside services in the reverse order of their start, while the services they
  // are subscribed to still live (the host calls it before the process ends).
  static void Shutdown();

  static void ResetForTests();

 private:
  static std::shared_ptr<IApplication> MakeAdsProvider(const AppsSettings& settings);

  static inline std::vector<std::shared_ptr<IApplication>> _applications;
  static inline bool _isInited = false;
  static inline bool _adMediationStarted = false;
  static inline std::shared_ptr<AppsSettings> _settings;
  static inline std::string s_ProviderOverride;
};

}  // namespace ragshot::apps
