#pragma once

namespace ragshot::engine {

class Maths {
 public:
  // Folds 0..360 degrees into -180..180.
  static float ResetAngle(float angle) { return angle >= 180.0f ? angle - 360.0f : angle; }
};

}  // namespace ragshot::engine
