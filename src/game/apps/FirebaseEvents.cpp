/*
 * Guards calls to the app-analytics service with one flag that Initialize's check sets in its
 * callback; events logged before then are not queued.
 */
#include "game/apps/FirebaseEvents.h"

#include "runtime/services/AppAnalyticsSdk.h"

namespace ragshot::apps {

using Sdk = rt::services::AppAnalyticsSdk;

void FirebaseEvents::Initialize() {
  Sdk::CheckDependenciesAsync([](bool) { isInited = true; });
}

void FirebaseEvents::LogEvent(const std::string& eventName) {
  if (isInited) Sdk::LogEvent(eventName);
}

void FirebaseEvents::LogEvent(const std::string& eventName, const std::string& parameter,
                              float value) {
  if (isInited) Sdk::LogEvent(eventName, {{parameter, static_cast<double>(value)}});
}

void FirebaseEvents::LogEvent(const std::string& eventName,
                              const std::vector<Parameter>& parameters) {
  if (!isInited) return;
  Sdk::Parameters p;
  for (const auto& [name, value] : parameters) {
    // A Parameter holds a string or a double, so when get_if finds no string, std::get<double>
    // succeeds; the branch keeps each value's own type.
    if (auto* s = std::get_if<std::string>(&value))
      p.emplace_back(name, *s);
    else
      p.emplace_back(name, std::get<double>(value));
  }
  Sdk::LogEvent(eventName, p);
}

}  // namespace ragshot::apps
