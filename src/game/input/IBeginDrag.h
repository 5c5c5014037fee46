/*
 * Interface for objects told of a drag's start through an InputInfo.
 */
#pragma once

#include "game/input/InputInfo.h"

namespace ragshot::input {

class IBeginDrag {
 public:
  virtual ~IBeginDrag() = default;
  virtual void OnBeginDrag(InputInfo info) = 0;
};

}  // namespace ragshot::input
