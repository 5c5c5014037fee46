/*
 * Forwards analytics calls to the GameAnalytics SDK, turning the app's own enums into the SDK's
 * and folding sessions and purchases into design events, whose ids use colons to separate levels.
 * An enum value without a match goes out as Undefined instead of being dropped. The class keeps no
 * state; construction initialises the service, so an instance has to exist before its events are
 * sent.
 */
#include "game/apps/GameAnalyticsEvents.h"

#include "runtime/services/GameAnalyticsSdk.h"

namespace ragshot::apps {

using Sdk = rt::services::GameAnalyticsSdk;

GameAnalyticsEvents::GameAnalyticsEvents() { Sdk::Initialize(); }

void GameAnalyticsEvents::CustomEvent(const std::string& eventName, float value) {
  Sdk::NewDesignEvent(eventName, value);
}

void GameAnalyticsEvents::SessionEvent(const std::string& sessionName, SessionStatue statue) {
  // Name and state are joined with a colon, so the state becomes a sub-level of the session name
  // in the event id.
  Sdk::NewDesignEvent(sessionName + ":" + ToString(statue));
}

void GameAnalyticsEvents::ProgressEvent(ProgressionStatus status, const std::string& progression,
                                        int score) {
  // Stays Undefined when no branch below matches, so the progression and score are still reported.
  Sdk::ProgressionStatus s = Sdk::ProgressionStatus::Undefined;
  if (status == ProgressionStatus::Start)
    s = Sdk::ProgressionStatus::Start;
  else if (status == ProgressionStatus::Complete)
    s = Sdk::ProgressionStatus::Complete;
  else if (status == ProgressionStatus::Fail)
    s = Sdk::ProgressionStatus::Fail;
  Sdk::NewProgressionEvent(s, progression, score);
}

void GameAnalyticsEvents::ErrorEvent(ErrorSeverity severity, const std::string& message) {
  Sdk::ErrorSeverity s = Sdk::ErrorSeverity::Undefined;
  switch (severity) {
    case ErrorSeverity::Debug:
      s = Sdk::ErrorSeverity::Debug;
      break;
    case ErrorSeverity::Info:
      s = Sdk::ErrorSeverity::Info;
      break;
    case ErrorSeverity::Warning:
      s = Sdk::ErrorSeverity::Warning;
      break;
    case ErrorSeverity::Error:
      s = Sdk::ErrorSeverity::Error;
      break;
    case ErrorSeverity::Critical:
      s = Sdk::ErrorSeverity::Critical;
      break;
    default:
      break;
  }
  Sdk::NewErrorEvent(s, message);
}

void GameAnalyticsEvents::IAPEvent(const std::string& productIAPID, float price) {
  // A product "gems" at 4.99 is sent as the design event IAP:gems with the value 4.99; no currency
  // goes with it.
  Sdk::NewDesignEvent("IAP:" + productIAPID, price);
}

void GameAnalyticsEvents::AdEvent(AdType adType, const std::string& placementName) {
  Sdk::AdType t = Sdk::AdType::Undefined;
  switch (adType) {
    case AdType::RewardedVideo:
      t = Sdk::AdType::RewardedVideo;
      break;
    case AdType::Interstitial:
      t = Sdk::AdType::Interstitial;
      break;
    case AdType::OfferWall:
      t = Sdk::AdType::OfferWall;
      break;
    case AdType::Banner:
      t = Sdk::AdType::Banner;
      break;
    default:
      break;
  }
  Sdk::NewAdEvent(Sdk::AdAction::Show, t, "IronSource", placementName);
}

}  // namespace ragshot::apps
