/*
 * Writes each reported event to the recorder at once and counts it; SendEventsBuffer then records
 * that count and sets it back to zero.
 */
#include "runtime/services/EventMetricsSdk.h"

namespace ragshot::rt::services {

namespace {
size_t g_buffered = 0;
}

EventRecorder& EventMetricsSdk::recorder() {
  static EventRecorder r("event_metrics");
  return r;
}

void EventMetricsSdk::ReportEvent(const std::string& name, const Json& parameters) {
  Json e = Json::MakeObject();
  e.set("event", name);
  // Anything but an object, such as null or an array, becomes an empty object.
  e.set("parameters", parameters.isObject() ? parameters : Json::MakeObject());
  recorder().Record(std::move(e));
  ++g_buffered;
}

void EventMetricsSdk::SendEventsBuffer() {
  Json e = Json::MakeObject();
  // Two reports then a send record 2.
  e.set("send", static_cast<int64_t>(g_buffered));
  recorder().Record(std::move(e));
  g_buffered = 0;
}

size_t EventMetricsSdk::bufferedCount() { return g_buffered; }

}  // namespace ragshot::rt::services
