#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "runtime/core/Json.h"

namespace ragshot::rt::services {

// What a local stand-in for an outside SDK received: kept in memory for tests and appended,
// one JSON object per line, to <data dir>/analytics/<name>.jsonl. Each line is one write; a
// line torn by a kill is cut off before the next append and skipped when read. Past a size
// cap the file moves to <name>.1.jsonl and a new one starts.
class EventRecorder {
 public:
  explicit EventRecorder(std::string name, std::string folder = "analytics")
      : name_(std::move(name)), folder_(std::move(folder)) {}

  void Record(Json event);
  std::vector<Json> events() const;
  void Clear();
  const std::string& name() const { return name_; }
  std::string filePath() const;

  static constexpr long kMaxFileBytes = 1024 * 1024;
  // The whole lines of a recorder's file, parsed; a torn last line is skipped.
  static std::vector<Json> ReadFile(const std::string& path);
  static std::string RotatedPath(const std::string& path);
  // Appends one line ending in a newline; false when the file cannot be written.
  static bool AppendLine(const std::string& path, const std::string& line);

 private:
  std::string name_;
  std::string folder_;
  mutable std::mutex mutex_;
  std::vector<Json> events_;
};

}  // namespace ragshot::rt::services
