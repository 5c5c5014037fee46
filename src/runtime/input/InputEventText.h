#pragma once

#include <string>

#include "runtime/input/Input.h"

namespace ragshot::rt {

// Input events as one line of text each, for recordings: "down X Y", "move X Y", "up X Y",
// "key NAME", "keyup NAME", "size W H". Positions are written so they read back exactly.
std::string FormatInputEvent(const InputEvent& event);
// False when `text` is not one of the forms above.
bool ParseInputEvent(const std::string& text, InputEvent& out);

}  // namespace ragshot::rt
