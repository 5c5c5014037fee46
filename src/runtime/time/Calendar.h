#pragma once

#include <chrono>
#include <cstdint>

namespace ragshot::rt {

// The date and time the game sees: the wall clock at the start of the run, in whole seconds,
// moved on by the run's real time. A recorded run starts from the recorded moment, so its
// replay sees the same dates (and writes the same notification times).
class Calendar {
 public:
  using TimePoint = std::chrono::system_clock::time_point;
  static TimePoint Now();
  // Seconds since the epoch when the run started (the wall clock at the first ask).
  static int64_t start();
  static void SetStart(int64_t epochSeconds);
};

}  // namespace ragshot::rt
