#pragma once

#include "game/path/MoveOnTrace.h"
#include "runtime/core/AnimationCurve.h"

namespace ragshot::path {

// MoveOnTrace whose speed follows a curve of the time since the path (or the lap) began.
class DynamicMove : public MoveOnTrace {
 public:
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

  float time() const { return _time; }
  // The speed the curve multiplies (the designer's speed, read on the first frame).
  float baseSpeed() const { return _movingSpeed; }

  rt::AnimationCurve _movingSpeedGraph = rt::AnimationCurve::Constant(0, 1, 1);
  // Hides the inherited speed on purpose: this one is the base, that one the current speed.
  float _movingSpeed = 10;

 private:
  float _time = 0;
  int pathEndId_ = 0;
};

}  // namespace ragshot::path
