/*
 * Adds the run's elapsed real time to a start moment in whole seconds, which start() takes from
 * the system clock on its first call unless SetStart has already stored one.
 */
#include "runtime/time/Calendar.h"

#include <optional>

#include "runtime/time/Time.h"

namespace ragshot::rt {

namespace {
std::optional<int64_t> g_start;
}

int64_t Calendar::start() {
  if (!g_start)
    g_start = std::chrono::duration_cast<std::chrono::seconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
  return *g_start;
}

void Calendar::SetStart(int64_t epochSeconds) { g_start = epochSeconds; }

Calendar::TimePoint Calendar::Now() {
  // Converted to the system clock's own tick, so fractions of a second are kept.
  const auto since = std::chrono::duration_cast<std::chrono::system_clock::duration>(
      std::chrono::duration<double>(Time::realtimeSinceStartup()));
  return TimePoint(std::chrono::seconds(start())) + since;
}

}  // namespace ragshot::rt
