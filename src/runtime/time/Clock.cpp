/*
 * Measures real seconds on a steady clock and caps the frame rate by sleeping.
 */
#include "runtime/time/Clock.h"

#include <thread>

namespace ragshot::rt {

double RealClock::Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void RealClock::WaitForNextFrame(int targetFps) {
  if (targetFps > 0) {
    auto due = lastFrame_ + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                std::chrono::duration<double>(1.0 / targetFps));
    if (due > std::chrono::steady_clock::now()) std::this_thread::sleep_until(due);
  }
  // Counting from now, not from `due`, means a late frame is not made up by shorter ones.
  lastFrame_ = std::chrono::steady_clock::now();
}

}  // namespace ragshot::rt
