/*
 * Declares a purely static interface over process-wide state, so callers need no instance. Event
 * calls end up in the recorder that recorder() exposes, where their result can be inspected, while
 * the remote-configs event goes the other way, from here to its handlers.
 */
#pragma once

#include <string>

#include "runtime/core/Event.h"
#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the game-analytics service: design, progression, error, ad and business
// events, and the remote-configs-updated notification.
class GameAnalyticsSdk {
 public:
  // Undefined comes first in each of these enums, so a value-initialised one is Undefined and is
  // stored as "undefined".
  enum class ProgressionStatus { Undefined, Start, Complete, Fail };
  enum class ErrorSeverity { Undefined, Debug, Info, Warning, Error, Critical };
  enum class AdAction { Undefined, Clicked, Show, FailedShow, RewardReceived, Request, Loaded };
  enum class AdType { Undefined, Video, RewardedVideo, Playable, Interstitial, OfferWall, Banner };

  static void Initialize();
  static bool isInitialized();
  static void NewDesignEvent(const std::string& eventId);
  static void NewDesignEvent(const std::string& eventId, float value);
  static void NewProgressionEvent(ProgressionStatus status, const std::string& progression,
                                  int score);
  static void NewErrorEvent(ErrorSeverity severity, const std::string& message);
  static void NewAdEvent(AdAction action, AdType type, const std::string& sdkName,
                         const std::string& placement);
  static void NewBusinessEvent(const std::string& currency, int amount, const std::string& itemType,
                               const std::string& itemId, const std::string& cartType);

  // Raised when remote configuration arrives (the stand-in raises it on demand).
  static Event<>& onRemoteConfigsUpdated();
  // Runs the event's Invoke directly; it records nothing and does not depend on Initialize.
  static void SimulateRemoteConfigsUpdated() { onRemoteConfigsUpdated().Invoke(); }

  // The argument's enum type picks the overload. The returned text is a string literal, so it
  // stays valid and must not be freed.
  static const char* Name(ProgressionStatus s);
  static const char* Name(ErrorSeverity s);
  static const char* Name(AdAction a);
  static const char* Name(AdType t);
  static EventRecorder& recorder();
};

}  // namespace ragshot::rt::services
