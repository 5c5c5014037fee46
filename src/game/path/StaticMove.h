#pragma once

#include "game/path/MoveOnTrace.h"

namespace ragshot::path {

// MoveOnTrace at a speed set from outside.
class StaticMove : public MoveOnTrace {
 public:
  float speed() const { return MoveOnTrace::_movingSpeed; }
  void SetSpeed(float speed) { MoveOnTrace::_movingSpeed = speed; }
};

}  // namespace ragshot::path
