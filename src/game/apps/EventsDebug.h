#pragma once

#include "game/apps/IEvent.h"

namespace ragshot::apps {

// Development sink: one console line per call.
class EventsDebug : public IEvent {
 public:
  EventsDebug();
  void CustomEvent(const std::string& eventName, float value) override;
  void SessionEvent(const std::string& sessionName, SessionStatue statue) override;
  void ProgressEvent(ProgressionStatus status, const std::string& progression, int score) override;
  void ErrorEvent(ErrorSeverity severity, const std::string& message) override;
  void IAPEvent(const std::string& productIAPID, float price) override;
  void AdEvent(AdType adType, const std::string& placementName) override;

  // A float in the shortest general form ("1" for 1.0, "0.2" for 0.2).
  static std::string FormatFloat(float value);
};

}  // namespace ragshot::apps
