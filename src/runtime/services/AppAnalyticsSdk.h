#pragma once

#include <functional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/services/EventRecorder.h"

namespace ragshot::rt::services {

// Local stand-in for the app-analytics service: named events with typed parameters, after an
// asynchronous dependency check.
class AppAnalyticsSdk {
 public:
  using Value = std::variant<std::string, double, int64_t>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  // Runs the dependency check on a worker thread; `done` is called there when it completes.
  static void CheckDependenciesAsync(std::function<void(bool available)> done);
  // Blocks until checks started so far have completed (tests, shutdown).
  static void WaitForChecks();
  static void LogEvent(const std::string& name, const Parameters& parameters = {});
  static EventRecorder& recorder();
};

}  // namespace ragshot::rt::services
