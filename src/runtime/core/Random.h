#pragma once

#include <cstdint>

#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// The engine's shared generator. Its draws are defined here bit for bit (no standard
// distributions), so a seed replays the same on every build.
class Random {
 public:
  static void InitState(uint64_t seed);
  // Uniform integer in [minInclusive, maxExclusive); returns min when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Uniform float in [min, max].
  static float Range(float min, float max);
  // Uniform float in [0, 1].
  static float value();
  static Vector2 insideUnitCircle();
  static Vector3 insideUnitSphere();
  static Vector3 onUnitSphere();
  static uint64_t NextBits();
};

}  // namespace ragshot::rt
