/*
 * Listener called for each pointer step longer than the drag threshold.
 */
#pragma once

#include "game/input/InputInfo.h"

namespace ragshot::input {

class IDrag {
 public:
  virtual ~IDrag() = default;
  virtual void OnDrag(InputInfo info) = 0;
};

}  // namespace ragshot::input
