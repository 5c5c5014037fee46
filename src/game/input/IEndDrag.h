/*
 * Listener told once when a press that became a drag is released.
 */
#pragma once

#include "game/input/InputInfo.h"

namespace ragshot::input {

class IEndDrag {
 public:
  virtual ~IEndDrag() = default;
  virtual void OnEndDrag(InputInfo info) = 0;
};

}  // namespace ragshot::input
