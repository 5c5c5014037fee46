/*
 * Listener for a press that is released without having turned into a drag.
 */
#pragma once

#include "game/input/InputInfo.h"

namespace ragshot::input {

class IClick {
 public:
  virtual ~IClick() = default;
  virtual void OnClick(InputInfo info) = 0;
};

}  // namespace ragshot::input
