/*
 * Turns scripted gestures into a queue of closures, of which Poll runs one per call. Every gesture
 * goes through Push, which appends to the queue, or to batch_ while Together is collecting events
 * for a single frame.
 */
#include "runtime/input/InputSource.h"

namespace ragshot::rt {

void ScriptedInput::Poll() {
  if (steps_.empty()) return;
  // Taken off the queue before it runs, so a step can itself queue more steps or clear the rest.
  auto step = std::move(steps_.front());
  steps_.pop_front();
  if (step) step();
}

void ScriptedInput::Push(std::function<void()> step) {
  if (together_) {
    batch_.push_back(std::move(step));
  } else {
    steps_.push_back(std::move(step));
  }
}

void ScriptedInput::Press(Vector2 p) {
  last_ = p;
  Push([p] { Input::PointerDown(p); });
}

void ScriptedInput::Move(Vector2 p) {
  last_ = p;
  Push([p] { Input::PointerMove(p); });
}

void ScriptedInput::Release(Vector2 p) {
  last_ = p;
  Push([p] { Input::PointerUp(p); });
}

void ScriptedInput::Release() { Release(last_); }

void ScriptedInput::Key(const std::string& key) {
  Push([key] { Input::KeyDown(key); });
  Push([key] { Input::KeyUp(key); });
}

void ScriptedInput::Wait(int frames) {
  for (int i = 0; i < frames; ++i) Push({});
}

void ScriptedInput::Together(std::function<void()> events) {
  together_ = true;
  batch_.clear();
  events();
  together_ = false;
  auto batch = std::move(batch_);
  steps_.push_back([batch] {
    for (auto& s : batch)
      if (s) s();
  });
}

void ScriptedInput::Drag(Vector2 from, Vector2 to, int steps) {
  Press(from);
  // With 4 steps the moves land at 0.25, 0.5, 0.75 and 1 of the way, and the whole drag queues six
  // steps.
  for (int i = 1; i <= steps; ++i) Move(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
  Release(to);
}

void ScriptedInput::Tap(Vector2 p) {
  Press(p);
  Release(p);
}

}  // namespace ragshot::rt
