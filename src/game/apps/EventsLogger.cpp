/*
 * Passes analytics calls to the registered sinks and keeps the names of sessions that have started
 * but not completed. The sinks and the session list are shared by the whole process and no lock
 * guards them, so calls belong on one thread. CompleteAllSessions uses the session list to end
 * whatever is still open.
 */
#include "game/apps/EventsLogger.h"

#include <algorithm>

#include "game/apps/ArrayHasObjectNullException.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::apps {

template <class F>
void EventsLogger::FanOut(F&& f) {
  // A copy: a sink may register another while it runs.
  auto sinks = _eventLoggers;
  // The copy also keeps each sink alive if one clears the list. An exception from a sink ends the
  // walk, so sinks registered before it miss the call.
  for (auto it = sinks.rbegin(); it != sinks.rend(); ++it) f(**it);
}

void EventsLogger::AddEvent(std::shared_ptr<IEvent> eventLogger) {
  if (!eventLogger)
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'eventLogger')");
  _eventLoggers.push_back(std::move(eventLogger));
}

void EventsLogger::AddEvents(const std::vector<std::shared_ptr<IEvent>>* eventLoggers) {
  if (!eventLoggers)
    throw rt::ArgumentNullException("Value cannot be null. (Parameter 'eventLoggers')");
  for (const auto& e : *eventLoggers) {
    // Entries ahead of the null one stay registered: for a, null, b the list gains a.
    if (!e) throw ArrayHasObjectNullException();
    _eventLoggers.push_back(e);
  }
}

// Open sessions stay listed; only the sinks go.
void EventsLogger::ClearEvents() { _eventLoggers.clear(); }

void EventsLogger::CustomEvent(const std::string& eventName, float value) {
  FanOut([&](IEvent& s) { s.CustomEvent(eventName, value); });
}

void EventsLogger::SessionEvent(const std::string& sessionName, SessionStatue statue) {
  if (statue == SessionStatue::Started) {
    _activeStatues.push_back(sessionName);
  } else if (auto it = std::find(_activeStatues.begin(), _activeStatues.end(), sessionName);
             it != _activeStatues.end()) {
    // Removes one entry, so a name started twice needs two completions. An unlisted name is still
    // passed on to the sinks.
    _activeStatues.erase(it);
  }
  FanOut([&](IEvent& s) { s.SessionEvent(sessionName, statue); });
}

void EventsLogger::CompleteAllSessions() {
  // Each name leaves the list only once every sink has had it: when a sink throws, the names
  // not yet reported stay listed for the next call.
  const auto names = _activeStatues;
  for (const auto& name : names) {
    FanOut([&](IEvent& s) { s.SessionEvent(name, SessionStatue::Completed); });
    // Looked up again, since a sink may have changed the list during the fan-out.
    if (auto it = std::find(_activeStatues.begin(), _activeStatues.end(), name);
        it != _activeStatues.end())
      _activeStatues.erase(it);
  }
  _activeStatues.clear();
}

void EventsLogger::ProgressEvent(ProgressionStatus status, const std::string& progression,
                                 int score) {
  FanOut([&](IEvent& s) { s.ProgressEvent(status, progression, score); });
}

void EventsLogger::ErrorEvent(ErrorSeverity severity, const std::string& message) {
  FanOut([&](IEvent& s) { s.ErrorEvent(severity, message); });
}

void EventsLogger::IAPEvent(const std::string& productIAPID, float value) {
  FanOut([&](IEvent& s) { s.IAPEvent(productIAPID, value); });
}

void EventsLogger::AdEvent(AdType adType, const std::string& placementName) {
  FanOut([&](IEvent& s) { s.AdEvent(adType, placementName); });
}

}  // namespace ragshot::apps
