/*
 * Turns the analytics enumerations into fixed text for the sinks. Each function returns a string
 * literal, so the pointer stays valid for the whole run and the caller must not free it.
 */
#include "game/apps/AnalyticsTypes.h"

namespace ragshot::apps {

const char* ToString(ProgressionStatus v) {
  switch (v) {
    case ProgressionStatus::Start:
      return "Start";
    case ProgressionStatus::Complete:
      return "Complete";
    case ProgressionStatus::Fail:
      return "Fail";
    // Also catches a number cast into the type that matches no member.
    default:
      return "Undefined";
  }
}

const char* ToString(ErrorSeverity v) {
  switch (v) {
    case ErrorSeverity::Debug:
      return "Debug";
    case ErrorSeverity::Info:
      return "Info";
    case ErrorSeverity::Warning:
      return "Warning";
    case ErrorSeverity::Error:
      return "Error";
    case ErrorSeverity::Critical:
      return "Critical";
    default:
      return "Undefined";
  }
}

const char* ToString(SessionStatue v) {
  // Two states only, so any value other than Started reads as Completed.
  return v == SessionStatue::Started ? "Started" : "Completed";
}

const char* ToString(AdType v) {
  switch (v) {
    case AdType::RewardedVideo:
      return "RewardedVideo";
    case AdType::Interstitial:
      return "Interstitial";
    case AdType::OfferWall:
      return "OfferWall";
    case AdType::Banner:
      return "Banner";
    default:
      return "Undefined";
  }
}

}  // namespace ragshot::apps
