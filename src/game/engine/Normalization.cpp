#include "game/engine/Normalization.h"

#include <cmath>
#include <cstdio>

namespace ragshot::engine {

namespace {
std::string Whole(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}
}  // namespace

std::string Normalization::NormalizeScore(float Score) {
  if (std::isnan(Score)) return "NaN";
  if (std::isinf(Score)) return Score > 0 ? "Infinity" : "-Infinity";
  if (Score >= 1000) {
    // Tenths of a thousand, cut (not rounded), then printed from the whole number of tenths so
    // no binary fraction can tip the decimal.
    float q = Score * 10.0f / 1000.0f;
    if (!std::isfinite(q)) q = Score / 100.0f;  // Score * 10 overflowed
    double tenths = std::floor(static_cast<double>(q));
    return Whole(std::floor(tenths / 10)) + "." + Whole(std::fmod(tenths, 10.0)) + "K";
  }
  // Nearest whole number, halves away from zero (printf would round halves to even); no "-0".
  double whole = std::round(static_cast<double>(Score));
  return Whole(whole == 0 ? 0.0 : whole);
}

}  // namespace ragshot::engine
