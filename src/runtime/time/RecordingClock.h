#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/time/Clock.h"

namespace ragshot::rt {

// Wraps a real clock for a recording: each reading is rounded to whole microseconds, which the
// run then uses and the sink keeps, so a replay can hand the game the very same times.
class RecordingClock : public Clock {
 public:
  using Sink = std::function<void(int64_t frame, int64_t micros)>;
  RecordingClock(std::unique_ptr<Clock> inner, Sink sink)
      : inner_(std::move(inner)), sink_(std::move(sink)) {}
  double Now() override;
  void WaitForNextFrame(int targetFps) override { inner_->WaitForNextFrame(targetFps); }

 private:
  std::unique_ptr<Clock> inner_;
  Sink sink_;
  int64_t frame_ = 0;
};

}  // namespace ragshot::rt
