#include "runtime/input/RecordingInput.h"

namespace ragshot::rt {

void RecordingInput::Poll() {
  ++frame_;
  if (!inner_) return;
  Input::SetEventFilter([this](const InputEvent& e) {
    sink_(frame_, e);
    return true;
  });
  // The filter goes away however the poll ends.
  struct Unhook {
    ~Unhook() { Input::SetEventFilter({}); }
  } unhook;
  inner_->Poll();
}

}  // namespace ragshot::rt
