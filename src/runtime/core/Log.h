#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace ragshot::rt {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

// Single-line log to stderr and <data dir>/log.txt. Multi-line text is folded into one line.
// The level filters the console only: the file and the listeners get every line.
class Log {
 public:
  static void Info(std::string_view message);
  static void Warning(std::string_view message);
  static void Error(std::string_view message);
  static void Write(LogLevel level, std::string_view message);

  // What the console shows: this level and above.
  static void SetLevel(LogLevel level);
  static LogLevel level();
  // Parses "info", "warning", "error", "off"; false if unknown.
  static bool ParseLevel(std::string_view text, LogLevel& out);
  // Size at which the log file is rotated (one older file is kept beside it).
  static constexpr size_t kMaxFileBytes = 2 * 1024 * 1024;
  // Starts writing to a file (the host calls it once the data directory is known).
  static void OpenFile(const std::string& path);
  static void CloseFile();
  // Writes to stderr or not (tests keep the console quiet).
  static void SetConsole(bool enabled);

  // Every line written, whatever the level filter; tests read the game's log lines here.
  using Listener = std::function<void(LogLevel, const std::string&)>;
  static int AddListener(Listener listener);
  static void RemoveListener(int id);
};

}  // namespace ragshot::rt
