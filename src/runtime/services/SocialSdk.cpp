/*
 * Records each social call as an event through Put, which all the logging methods share. The
 * initialized flag is reported to callers but does not hold back any event.
 */
#include "runtime/services/SocialSdk.h"

namespace ragshot::rt::services {

namespace {
bool g_initialized = false;

void Put(const char* kind, const std::string& value = {}) {
  Json e = Json::MakeObject();
  e.set("event", kind);
  // An empty value leaves the key out, so LogAppEvent("") records just the kind "app_event".
  if (!value.empty()) e.set("name", value);
  SocialSdk::recorder().Record(std::move(e));
}
}  // namespace

EventRecorder& SocialSdk::recorder() {
  static EventRecorder r("social");
  return r;
}

bool SocialSdk::isInitialized() { return g_initialized; }

void SocialSdk::Init(std::function<void()> done) {
  // Set before the callback runs, so `done` already sees isInitialized() as true. A repeated Init
  // records and calls back again.
  g_initialized = true;
  Put("init");
  if (done) done();
}

void SocialSdk::ActivateApp() { Put("activate_app"); }
void SocialSdk::LogAppEvent(const std::string& name) { Put("app_event", name); }
void SocialSdk::SetAdvertiserIDCollectionEnabled(bool enabled) {
  Put(enabled ? "advertiser_id_collection_on" : "advertiser_id_collection_off");
}
void SocialSdk::ResetForTests() { g_initialized = false; }

}  // namespace ragshot::rt::services
