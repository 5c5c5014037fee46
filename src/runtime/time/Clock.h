#pragma once

#include <chrono>

namespace ragshot::rt {

// Source of real time for the frame loop.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since the clock started; called once per frame.
  virtual double Now() = 0;
  // Waits until the next frame is due (windowed hosts cap the frame rate here).
  virtual void WaitForNextFrame(int /*targetFps*/) {}
};

// Advances exactly one frame (1/60 s) per call, whatever the wall clock does.
class SimulatedClock : public Clock {
 public:
  explicit SimulatedClock(double frameSeconds = 1.0 / 60.0) : step_(frameSeconds) {}
  double Now() override { return ticks_++ * step_; }
  double frameSeconds() const { return step_; }

 private:
  double step_;
  long long ticks_ = 0;
};

class RealClock : public Clock {
 public:
  RealClock() : start_(std::chrono::steady_clock::now()) {}
  double Now() override;
  void WaitForNextFrame(int targetFps) override;

 private:
  std::chrono::steady_clock::time_point start_;
  std::chrono::steady_clock::time_point lastFrame_ = std::chrono::steady_clock::now();
};

}  // namespace ragshot::rt
