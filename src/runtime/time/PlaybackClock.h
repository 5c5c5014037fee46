#pragma once

#include <chrono>
#include <cstdint>
#include <vector>

#include "runtime/time/Clock.h"

namespace ragshot::rt {

// Hands back the readings a recording clock kept, one a frame. Paced, it also waits until each
// comes due in real time, so a replay in a window runs as fast as the recorded run did.
class PlaybackClock : public Clock {
 public:
  PlaybackClock(std::vector<int64_t> micros, bool paced)
      : micros_(std::move(micros)), paced_(paced) {}
  double Now() override;
  void WaitForNextFrame(int targetFps) override;

 private:
  std::vector<int64_t> micros_;
  bool paced_;
  size_t next_ = 0;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace ragshot::rt
