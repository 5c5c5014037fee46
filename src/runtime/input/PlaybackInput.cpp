/*
 * Each poll runs the window with its events filtered out, lifts that filter, then applies the
 * recorded events now due.
 */
#include "runtime/input/PlaybackInput.h"

namespace ragshot::rt {

void PlaybackInput::Poll() {
  ++frame_;
  if (window_) {
    Input::SetEventFilter([](const InputEvent&) { return false; });
    struct Unhook {
      ~Unhook() { Input::SetEventFilter({}); }
    } unhook;
    window_->Poll();
  }
  shadow_.Drop();
  while (next_ < steps_.size() && steps_[next_].frame <= frame_)
    Input::Apply(steps_[next_++].event);
}

}  // namespace ragshot::rt
