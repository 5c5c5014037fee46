/*
 * Starts the attribution service from the settings AppsIntegration stored, so Initialize has to
 * run before this object wakes; without them it logs an error and starts nothing.
 */
#include "game/apps/AttributionTracker.h"

#include "game/apps/AppsIntegration.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/services/AttributionSdk.h"

namespace ragshot::apps {

void AttributionTracker::Awake() {
  rt::DontDestroyOnLoad(gameObject());
  const auto& settings = AppsIntegration::settings();
  if (!settings) {
    rt::Log::Error("AttributionTracker: no AppsSettings, the attribution service stays off");
    return;
  }
  rt::services::AttributionSdk::Start(settings->attributionDevKey, settings->attributionAppId);
}

}  // namespace ragshot::apps
