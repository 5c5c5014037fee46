/*
 * Declares an analytics sink that overrides the whole IEvent interface, so code holding an IEvent
 * can send to it without knowing the service behind it. It adds no fields, only the constructor
 * and the six reports.
 */
#pragma once

#include "game/apps/IEvent.h"

namespace ragshot::apps {

// Sink to the game-analytics service; constructing it initialises the service.
class GameAnalyticsEvents : public IEvent {
 public:
  GameAnalyticsEvents();
  void CustomEvent(const std::string& eventName, float value) override;
  void SessionEvent(const std::string& sessionName, SessionStatue statue) override;
  void ProgressEvent(ProgressionStatus status, const std::string& progression, int score) override;
  void ErrorEvent(ErrorSeverity severity, const std::string& message) override;
  void IAPEvent(const std::string& productIAPID, float price) override;
  void AdEvent(AdType adType, const std::string& placementName) override;
};

}  // namespace ragshot::apps
