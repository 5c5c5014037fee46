#include "runtime/time/PlaybackClock.h"

#include <thread>

namespace ragshot::rt {

double PlaybackClock::Now() {
  if (micros_.empty()) return 0;
  // Past the recording's end the frames go on at 60 a second.
  const int64_t micros =
      next_ < micros_.size()
          ? micros_[next_]
          : micros_.back() + static_cast<int64_t>(next_ + 1 - micros_.size()) * 16667;
  ++next_;
  return static_cast<double>(micros) / 1e6;
}

void PlaybackClock::WaitForNextFrame(int) {
  if (!paced_ || micros_.empty() || next_ >= micros_.size()) return;
  std::this_thread::sleep_until(start_ + std::chrono::microseconds(micros_[next_] - micros_[0]));
}

}  // namespace ragshot::rt
