#pragma once

#include <atomic>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace ragshot::apps {

// Reports to the app-analytics service, dropped until its dependency check has completed.
class FirebaseEvents {
 public:
  using Parameter = std::pair<std::string, std::variant<std::string, double>>;

  static void Initialize();
  static void LogEvent(const std::string& eventName);
  static void LogEvent(const std::string& eventName, const std::string& parameter, float value);
  static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);
  // Written by the service's worker thread, read on the main thread.
  static inline std::atomic<bool> isInited{false};
};

}  // namespace ragshot::apps
