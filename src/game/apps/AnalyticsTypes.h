/*
 * Gives the analytics calls their shared vocabulary of states, severities and ad kinds, with text
 * for each.
 */
#pragma once

namespace ragshot::apps {

enum class ProgressionStatus { Undefined = 0, Start = 1, Complete = 2, Fail = 3 };
enum class ErrorSeverity {
  Undefined = 0,
  Debug = 1,
  Info = 2,
  Warning = 3,
  Error = 4,
  Critical = 5
};
enum class SessionStatue { Started = 0, Completed = 1 };
// Values 1 and 3 have no member, so don't count through this range.
enum class AdType { Undefined = 0, RewardedVideo = 2, Interstitial = 4, OfferWall = 5, Banner = 6 };

// Member names, as they are written in reports.
const char* ToString(ProgressionStatus v);
const char* ToString(ErrorSeverity v);
const char* ToString(SessionStatue v);
const char* ToString(AdType v);

}  // namespace ragshot::apps
