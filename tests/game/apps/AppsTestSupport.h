#pragma once

#include <string>
#include <vector>

#include "game/apps/ADSManager.h"
#include "game/apps/ADSSimulator.h"
#include "game/apps/AppsIntegration.h"
#include "game/apps/EventsLogger.h"
#include "game/apps/FacebookApp.h"
#include "game/apps/FirebaseEvents.h"
#include "game/apps/vorn/AppLovinADS.h"
#include "game/data/AssetDatabase.h"
#include "game/notification/NotificationsManager.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/services/AppAnalyticsSdk.h"
#include "runtime/services/AttributionSdk.h"
#include "runtime/services/EventMetricsSdk.h"
#include "runtime/services/GameAnalyticsSdk.h"
#include "runtime/services/LocalNotifications.h"
#include "runtime/services/SocialSdk.h"

namespace ragshot::test {

// Puts every process-wide piece of the ads, analytics and start-up code back to its first
// state, so each test starts as a fresh run.
inline void ResetApps() {
  apps::ADSManager::ResetForTests();
  apps::AppsIntegration::ResetForTests();
  apps::EventsLogger::ClearEvents();
  rt::services::AppAnalyticsSdk::WaitForChecks();
  apps::FirebaseEvents::isInited = false;
  apps::FacebookApp::s_IsInited = false;
  apps::vorn::AppLovinADS::isInited = false;
  apps::ADSSimulator::ResetScalingForTests();
  notification::NotificationsManager::_isInited = false;
  rt::services::AdMediationSdk::ResetForTests();
  rt::services::AttributionSdk::ResetForTests();
  rt::services::LocalNotifications::ResetForTests();
  rt::services::SocialSdk::ResetForTests();
  rt::services::EventMetricsSdk::recorder().Clear();
  rt::services::GameAnalyticsSdk::recorder().Clear();
  rt::services::AppAnalyticsSdk::recorder().Clear();
}

// The event-metrics service's record as lines: "name ad_type placement result connection"
// for reports, "send" for a buffer sent.
inline std::vector<std::string> MetricsLines() {
  std::vector<std::string> out;
  for (const rt::Json& e : rt::services::EventMetricsSdk::recorder().events()) {
    if (e.contains("send")) {
      out.push_back("send");
      continue;
    }
    std::string line = e.find("event")->asString();
    for (const auto& [key, value] : e.find("parameters")->asObject())
      line += " " + (value.isString() ? value.asString() : std::to_string(value.asInt()));
    out.push_back(line);
  }
  return out;
}

}  // namespace ragshot::test
