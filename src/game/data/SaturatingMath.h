#pragma once

#include <cmath>
#include <limits>

namespace ragshot::data {

// Counter arithmetic that stops at the ends of int instead of wrapping, so a huge saved
// count never turns negative.
inline int SaturatingAdd(int a, int b) {
  int out;
  if (!__builtin_add_overflow(a, b, &out)) return out;
  return b > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

inline int SaturatingMul(int a, int b) {
  int out;
  if (!__builtin_mul_overflow(a, b, &out)) return out;
  return (a < 0) == (b < 0) ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

// A float amount as an int, NaN as 0 and the ends of int past them.
inline int SaturatingInt(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483648.0f) return std::numeric_limits<int>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<int>::min();
  return static_cast<int>(f);
}

}  // namespace ragshot::data
