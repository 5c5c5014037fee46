#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/apps/IEvent.h"

namespace ragshot::apps {

// Static fan-out of analytics calls to every registered sink, the latest registered first.
class EventsLogger {
 public:
  static void AddEvent(std::shared_ptr<IEvent> eventLogger);
  static void AddEvents(const std::vector<std::shared_ptr<IEvent>>* eventLoggers);
  static void ClearEvents();

  static void CustomEvent(const std::string& eventName, float value);
  static void SessionEvent(const std::string& sessionName, SessionStatue statue);
  static void CompleteAllSessions();
  static void ProgressEvent(ProgressionStatus status, const std::string& progression, int score);
  static void ErrorEvent(ErrorSeverity severity, const std::string& message);
  static void IAPEvent(const std::string& productIAPID, float value);
  static void AdEvent(AdType adType, const std::string& placementName);

  static bool isHasLoggers() { return !_eventLoggers.empty(); }
  static int totalLoggers() { return static_cast<int>(_eventLoggers.size()); }
  static const std::vector<std::string>& activeStatues() { return _activeStatues; }

 private:
  template <class F>
  static void FanOut(F&& f);
  // Bottom of the stack first; the fan-out walks it from the back.
  static inline std::vector<std::shared_ptr<IEvent>> _eventLoggers;
  static inline std::vector<std::string> _activeStatues;
};

}  // namespace ragshot::apps
