/*
 * Writes analytics calls to the log as readable lines, one prefix for each kind of event. Names
 * built from colon-separated parts are shown with slashes, while error messages and ad placements
 * go out unchanged. Enumerations pass through ToString and floats through FormatFloat.
 */
#include "game/apps/EventsDebug.h"

#include "runtime/core/Format.h"
#include "runtime/core/Log.h"

namespace ragshot::apps {

namespace {
// Works on its own copy, so the caller's name keeps its colons: "World1:Level2" is logged as
// "World1/Level2".
std::string Slashes(std::string text) {
  for (char& c : text)
    if (c == ':') c = '/';
  return text;
}
}  // namespace

std::string EventsDebug::FormatFloat(float value) { return rt::FormatGeneral(value); }

EventsDebug::EventsDebug() { rt::Log::Info("Events is initialized"); }

void EventsDebug::CustomEvent(const std::string& eventName, float value) {
  rt::Log::Info("Design-Event, Event name: " + Slashes(eventName) +
                ", value: " + FormatFloat(value));
}

void EventsDebug::SessionEvent(const std::string& sessionName, SessionStatue statue) {
  rt::Log::Info("Session-Event, session name: " + Slashes(sessionName) +
                ", statue: " + ToString(statue));
}

void EventsDebug::ProgressEvent(ProgressionStatus status, const std::string& progression,
                                int score) {
  // The leading std::string makes the joins work, since two char pointers can't be added.
  rt::Log::Info(std::string("Progress-Event, ProgressionStatus: ") + ToString(status) +
                ", progression: " + Slashes(progression) + ", score: " + std::to_string(score));
}

void EventsDebug::ErrorEvent(ErrorSeverity severity, const std::string& message) {
  rt::Log::Info(std::string("Error-Event, Severity: ") + ToString(severity) +
                ", message: " + message);
}

void EventsDebug::IAPEvent(const std::string& productIAPID, float price) {
  rt::Log::Info("IAP-Event, productIAPID: " + Slashes(productIAPID) +
                ", price: " + FormatFloat(price));
}

void EventsDebug::AdEvent(AdType adType, const std::string& placementName) {
  rt::Log::Info(std::string("Ads-Event, Type: ") + ToString(adType) +
                ", Placement: " + placementName);
}

}  // namespace ragshot::apps
