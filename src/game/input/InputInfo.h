#pragma once

#include "runtime/core/Vector3.h"

namespace ragshot::input {

// One press, handed to listeners by copy. The derived values read the live pointer.
struct InputInfo {
  rt::Vector3 lastPosition;  // pointer at the previous drag step (the press, before the first)
  rt::Vector3 initPoint;     // pointer when the press began

  rt::Vector3 currentPosition() const;
  rt::Vector3 daltaDrag() const { return currentPosition() - initPoint; }
  float lengthDrag() const { return rt::Vector3::Distance(initPoint, currentPosition()); }
  rt::Vector3 lastDaltaDrag() const { return currentPosition() - lastPosition; }
};

}  // namespace ragshot::input
