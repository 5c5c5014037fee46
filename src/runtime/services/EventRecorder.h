#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/Json.h"

namespace ragshot::rt::services {

// What a local stand-in for an outside SDK received: kept in memory for tests and appended,
// one JSON object per line, to <data dir>/analytics/<name>.jsonl.
class EventRecorder {
 public:
  explicit EventRecorder(std::string name, std::string folder = "analytics")
      : name_(std::move(name)), folder_(std::move(folder)) {}

  void Record(Json event);
  std::vector<Json> events() const;
  void Clear();
  const std::string& name() const { return name_; }
  std::string filePath() const;

 private:
  std::string name_;
  std::string folder_;
  mutable std::mutex mutex_;
  std::vector<Json> events_;
};

}  // namespace ragshot::rt::services
