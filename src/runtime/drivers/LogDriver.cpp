// The log's sinks on spdlog: stderr (filtered by the level) and <data dir>/log.txt (every line,
// rotated at a size cap), one line per message.
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <map>
#include <mutex>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// The loggers are spdlog's single-threaded kind, so the mutex has to be held while writing through
// them.
struct LogState {
  std::mutex mutex;
  LogLevel level = LogLevel::Info;
  bool console = true;
  std::shared_ptr<spdlog::logger> console_logger;
  std::shared_ptr<spdlog::logger> file_logger;
  std::map<int, Log::Listener> listeners;
  int next_id = 1;
};

LogState& State() {
  // Built on first use, so logging works even from static initialisers elsewhere.
  static LogState s;
  return s;
}

spdlog::level::level_enum ToSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info:
      return spdlog::level::info;
    case LogLevel::Warning:
      return spdlog::level::warn;
    case LogLevel::Error:
      return spdlog::level::err;
    case LogLevel::Off:
      return spdlog::level::off;
  }
  return spdlog::level::info;
}

// Keeps one message on one line: "a\nb" becomes "a b", and a trailing line break or space is
// removed.
std::string OneLine(std::string_view message) {
  std::string line(message);
  for (char& c : line)
    if (c == '\n' || c == '\r') c = ' ';
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
  LogState& s = State();
  std::string line = OneLine(message);
  std::map<int, Listener> listeners;
  {
    std::lock_guard lock(s.mutex);
    // The comparison with the set level relies on the order of LogLevel, Off being the highest. A
    // message sent at Off itself is written nowhere but still reaches the listeners.
    if (level != LogLevel::Off) {
      // The level quietens the console only; the file keeps every line for later reading.
      if (s.console && level >= s.level) {
        // Created at the first line shown and then kept, since spdlog refuses a second logger of
        // the same name.
        if (!s.console_logger) {
          s.console_logger = spdlog::stderr_logger_st("ragshot-console");
          s.console_logger->set_pattern("[%l] %v");
          // Filtering has already been done here, so spdlog must let everything through.
          s.console_logger->set_level(spdlog::level::trace);
        }
        s.console_logger->log(ToSpd(level), line);
      }
      if (s.file_logger) {
        s.file_logger->log(ToSpd(level), line);
        // Flushed line by line, so the last messages before a crash are in the file.
        s.file_logger->flush();
      }
    }
    // Copied so that listeners run after the lock is released: one that logs or removes itself
    // would otherwise deadlock. A listener removed meanwhile may still get this message.
    listeners = s.listeners;
  }
  for (auto& [id, l] : listeners) l(level, line);
}

void Log::Info(std::string_view m) { Write(LogLevel::Info, m); }
void Log::Warning(std::string_view m) { Write(LogLevel::Warning, m); }
void Log::Error(std::string_view m) { Write(LogLevel::Error, m); }

void Log::SetLevel(LogLevel level) {
  std::lock_guard lock(State().mutex);
  State().level = level;
}

LogLevel Log::level() { return State().level; }

// Matches exact lower-case names; for others it returns false and leaves out untouched.
bool Log::ParseLevel(std::string_view text, LogLevel& out) {
  if (text == "info")
    out = LogLevel::Info;
  else if (text == "warning" || text == "warn")
    out = LogLevel::Warning;
  else if (text == "error")
    out = LogLevel::Error;
  else if (text == "off")
    out = LogLevel::Off;
  else
    return false;
  return true;
}

void Log::OpenFile(const std::string& path) {
  LogState& s = State();
  std::string failure;
  {
    std::lock_guard lock(s.mutex);
    try {
      // Frees the registered name first, or opening a second file would throw.
      spdlog::drop("ragshot-file");
      // Past the cap the log moves to log.1.txt (the one before is dropped), so it never
      // grows without bound.
      s.file_logger = spdlog::rotating_logger_st("ragshot-file", path, Log::kMaxFileBytes, 1);
      s.file_logger->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
      s.file_logger->set_level(spdlog::level::trace);
    } catch (const spdlog::spdlog_ex& e) {
      // The previous logger goes too, so after a failure nothing is written to a file until
      // OpenFile succeeds.
      s.file_logger.reset();
      failure = e.what();
    }
  }
  // Said outside the lock: Error takes it again.
  if (!failure.empty()) Error("Log file " + path + " could not be opened: " + failure);
}

void Log::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file_logger.reset();
  // spdlog's registry holds its own reference, so the file closes only once this is dropped as
  // well.
  spdlog::drop("ragshot-file");
}

void Log::SetConsole(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().console = enabled;
}

int Log::AddListener(Listener listener) {
  std::lock_guard lock(State().mutex);
  // Ids keep rising and are not reused, so a stale id cannot remove someone else's listener.
  int id = State().next_id++;
  State().listeners[id] = std::move(listener);
  return id;
}

void Log::RemoveListener(int id) {
  std::lock_guard lock(State().mutex);
  State().listeners.erase(id);
}

}  // namespace ragshot::rt
