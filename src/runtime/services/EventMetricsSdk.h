#pragma once

#include <string>

#include "runtime/core/Json.h"
#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the event-metrics service: named events with an ordered parameter
// dictionary, buffered until an explicit send.
class EventMetricsSdk {
 public:
  // `parameters` is a JSON object; its keys keep their insertion order.
  static void ReportEvent(const std::string& name, const Json& parameters);
  static void SendEventsBuffer();
  static size_t bufferedCount();
  static EventRecorder& recorder();
};

}  // namespace ragshot::rt::services
