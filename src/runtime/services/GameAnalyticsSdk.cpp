/*
 * Turns each analytics call into one JSON object and hands it to a shared EventRecorder. Make
 * starts the object with its "event" kind, the calling method adds its own fields, and the Name
 * overloads turn enum values into the text that is stored. The event methods do not look at the
 * initialized flag, so events are recorded before Initialize as well as after it.
 */
#include "runtime/services/GameAnalyticsSdk.h"

namespace ragshot::rt::services {

namespace {
bool g_initialized = false;

// Sets "event" first, so readers of the recorded lines can tell the kinds apart by that one key.
Json Make(const char* kind) {
  Json e = Json::MakeObject();
  e.set("event", kind);
  return e;
}
}  // namespace

EventRecorder& GameAnalyticsSdk::recorder() {
  // Built on the first call and shared from then on, so callers during static initialisation of
  // other files also get a constructed recorder.
  static EventRecorder r("game_analytics");
  return r;
}

Event<>& GameAnalyticsSdk::onRemoteConfigsUpdated() {
  // One instance for the whole process: handlers and SimulateRemoteConfigsUpdated must meet on the
  // same object, hence the returned reference.
  static Event<> e;
  return e;
}

void GameAnalyticsSdk::Initialize() {
  // A repeated call changes nothing, so the recorder gets a single "initialize" event per process
  // from here.
  if (g_initialized) return;
  g_initialized = true;
  recorder().Record(Make("initialize"));
}

bool GameAnalyticsSdk::isInitialized() { return g_initialized; }

void GameAnalyticsSdk::NewDesignEvent(const std::string& eventId) {
  Json e = Make("design");
  e.set("eventId", eventId);
  recorder().Record(std::move(e));
}

// Unlike the overload without a value, this one writes a "value" key even for 0, so a reader can
// tell "no value" from "zero".
void GameAnalyticsSdk::NewDesignEvent(const std::string& eventId, float value) {
  Json e = Make("design");
  e.set("eventId", eventId);
  e.set("value", value);
  recorder().Record(std::move(e));
}

// For Complete, "level_3" and 120 the object holds event "progression", status "complete",
// progression "level_3" and score 120.
void GameAnalyticsSdk::NewProgressionEvent(ProgressionStatus status, const std::string& progression,
                                           int score) {
  Json e = Make("progression");
  e.set("status", Name(status));
  e.set("progression", progression);
  e.set("score", score);
  recorder().Record(std::move(e));
}

void GameAnalyticsSdk::NewErrorEvent(ErrorSeverity severity, const std::string& message) {
  Json e = Make("error");
  e.set("severity", Name(severity));
  e.set("message", message);
  recorder().Record(std::move(e));
}

void GameAnalyticsSdk::NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                                  const std::string& placement) {
  Json e = Make("ad");
  e.set("action", Name(action));
  e.set("adType", Name(type));
  e.set("adSdkName", sdkName);
  e.set("placement", placement);
  recorder().Record(std::move(e));
}

// The amount is stored as the whole number passed in, with no conversion by currency.
void GameAnalyticsSdk::NewBusinessEvent(const std::string& currency, int amount,
                                        const std::string& itemType, const std::string& itemId,
                                        const std::string& cartType) {
  Json e = Make("business");
  e.set("currency", currency);
  e.set("amount", amount);
  e.set("itemType", itemType);
  e.set("itemId", itemId);
  e.set("cartType", cartType);
  recorder().Record(std::move(e));
}

const char* GameAnalyticsSdk::Name(ProgressionStatus s) {
  switch (s) {
    case ProgressionStatus::Start:
      return "start";
    case ProgressionStatus::Complete:
      return "complete";
    case ProgressionStatus::Fail:
      return "fail";
    // Takes Undefined and also a number cast to the enum that matches no enumerator, so the result
    // is never null. The other Name overloads do the same.
    default:
      return "undefined";
  }
}

const char* GameAnalyticsSdk::Name(ErrorSeverity s) {
  switch (s) {
    case ErrorSeverity::Debug:
      return "debug";
    case ErrorSeverity::Info:
      return "info";
    case ErrorSeverity::Warning:
      return "warning";
    case ErrorSeverity::Error:
      return "error";
    case ErrorSeverity::Critical:
      return "critical";
    default:
      return "undefined";
  }
}

const char* GameAnalyticsSdk::Name(AdAction a) {
  switch (a) {
    case AdAction::Clicked:
      return "clicked";
    case AdAction::Show:
      return "show";
    case AdAction::FailedShow:
      return "failedshow";
    case AdAction::RewardReceived:
      return "rewardreceived";
    case AdAction::Request:
      return "request";
    case AdAction::Loaded:
      return "loaded";
    default:
      return "undefined";
  }
}

const char* GameAnalyticsSdk::Name(AdType t) {
  switch (t) {
    case AdType::Video:
      return "video";
    case AdType::RewardedVideo:
      return "rewardedvideo";
    case AdType::Playable:
      return "playable";
    case AdType::Interstitial:
      return "interstitial";
    case AdType::OfferWall:
      return "offerwall";
    case AdType::Banner:
      return "banner";
    default:
      return "undefined";
  }
}

}  // namespace ragshot::rt::services
