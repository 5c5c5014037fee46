#pragma once

namespace ragshot::input {

// State of the primary pointer in this frame.
enum class MouseStatue { Non = -1, Idle = 0, Down = 1, Up = 2 };

}  // namespace ragshot::input
