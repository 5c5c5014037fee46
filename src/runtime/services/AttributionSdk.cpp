/*
 * Records a single start of the service, guarded by a process-wide flag. Start sets the flag, and
 * ResetForTests clears it together with the counter and the records.
 */
#include "runtime/services/AttributionSdk.h"

#include "runtime/core/Log.h"

namespace ragshot::rt::services {

namespace {
bool g_started = false;
int g_starts = 0;
}  // namespace

EventRecorder& AttributionSdk::recorder() {
  static EventRecorder r("attribution");
  return r;
}

bool AttributionSdk::Start(const std::string& devKey, const std::string& appId) {
  // This check precedes the key check, so once started even a call with an empty key returns true.
  if (g_started) return true;
  if (devKey.empty()) {
    Log::Error("AttributionSdk: cannot start without a dev key");
    return false;
  }
  g_started = true;
  // Refused and repeated calls do not count, so the value stays at 0 or 1 between resets.
  ++g_starts;
  Json e = Json::MakeObject();
  e.set("event", "start");
  // The key is a secret: only its start is kept.
  e.set("devKey", (devKey.size() > 4 ? devKey.substr(0, 4) : std::string()) + "...");
  e.set("appId", appId);
  recorder().Record(std::move(e));
  return true;
}

bool AttributionSdk::isStarted() { return g_started; }
int AttributionSdk::startCount() { return g_starts; }

void AttributionSdk::ResetForTests() {
  g_started = false;
  g_starts = 0;
  recorder().Clear();
}

}  // namespace ragshot::rt::services
