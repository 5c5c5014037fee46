/*
 * Rounds the inner clock's reading to microseconds, hands it to the sink numbered from 1, and
 * returns that rounded value.
 */
#include "runtime/time/RecordingClock.h"

#include <cmath>

namespace ragshot::rt {

double RecordingClock::Now() {
  const int64_t micros = std::llround(inner_->Now() * 1e6);
  sink_(++frame_, micros);
  return static_cast<double>(micros) / 1e6;
}

}  // namespace ragshot::rt
