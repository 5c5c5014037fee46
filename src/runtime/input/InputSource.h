#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "runtime/input/Input.h"

namespace ragshot::rt {

// Feeds the frame's input into Input (a window's events, or a script).
class InputSource {
 public:
  virtual ~InputSource() = default;
  // Called once at the start of every frame, after Input::BeginFrame().
  virtual void Poll() = 0;
  // A window was closed or the user asked to quit.
  virtual bool quitRequested() const { return false; }
};

// Input that tests and the autoplay bot script: each queued step is applied at the start of
// a later frame, one step per frame, in order.
class ScriptedInput : public InputSource {
 public:
  void Poll() override;

  void Press(Vector2 position);
  void Move(Vector2 position);
  void Release(Vector2 position);
  void Release();                    // at the last position
  void Key(const std::string& key);  // down this frame, up the next
  // Nothing happens for `frames` frames.
  void Wait(int frames = 1);
  // Several events in the same frame (e.g. press and release together).
  void Together(std::function<void()> events);
  // Press, move in `steps` frames to `to`, then release.
  void Drag(Vector2 from, Vector2 to, int steps);
  // A press and release on the same spot in consecutive frames.
  void Tap(Vector2 position);

  bool idle() const { return steps_.empty(); }
  size_t pending() const { return steps_.size(); }
  void Clear() { steps_.clear(); }
  // Takes this frame's step off the queue unplayed (a replay plays the recorded events instead).
  void Drop() {
    if (!steps_.empty()) steps_.pop_front();
  }
  Vector2 lastPosition() const { return last_; }

 private:
  std::deque<std::function<void()>> steps_;
  Vector2 last_;
  bool together_ = false;
  std::vector<std::function<void()>> batch_;
  void Push(std::function<void()> step);
};

}  // namespace ragshot::rt
