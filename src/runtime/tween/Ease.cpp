/*
 * Turns a tween's progress into eased progress, with one formula per Ease value. Evaluate pins the
 * ends, fills in default parameters through Or, and picks the curve in a switch; the helpers above
 * it hold the bounce, elastic and flash shapes. Everything is a pure function with no state.
 * Results may leave 0..1 for the back and elastic curves.
 */
#include "runtime/tween/Ease.h"

#include <cmath>
#include <limits>

#include "runtime/core/Mathf.h"

namespace ragshot::rt {

namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBackOvershoot = 1.70158f;

float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic with amplitude a (>= 1) and period p in units of the tween's length.
float ElasticPhase(float a, float p) { return a <= 1 ? p / 4 : p / (2 * kPi) * std::asin(1 / a); }

float InElastic(float t, float a, float p) {
  // Amplitudes below 1 are raised to 1, since the curve could not reach its end value with less,
  // and asin(1 / a) is defined only from 1 up.
  a = std::fmax(a, 1.0f);
  // The phase makes a * sin equal -1 where the shifted t is 0. The curve therefore lands on 1 at
  // its end here, and in OutElastic starts from 0.
  float s = ElasticPhase(a, p);
  t -= 1;
  return -(a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
}

float OutElastic(float t, float a, float p) {
  a = std::fmax(a, 1.0f);
  float s = ElasticPhase(a, p);
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) + 1;
}

float InOutElastic(float t, float a, float p) {
  a = std::fmax(a, 1.0f);
  float s = ElasticPhase(a, p);
  // Maps 0..1 to -1..1, so the growing half runs below 0 and the fading half above. Both give 0.5
  // at the middle.
  t = t * 2 - 1;
  if (t < 0) return -0.5f * (a * std::pow(2.0f, 10 * t) * std::sin((t - s) * 2 * kPi / p));
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * 2 * kPi / p) * 0.5f + 1;
}

// One flash rises (odd flashes) or falls (even ones) over 1/n of the tween; `shape` eases the
// rise within it.
float Flash(float t, float count, float period, float (*shape)(float)) {
  // Fractions of a flash are dropped, and a count below 1 becomes one flash. With count 2 and t =
  // 0.75, scaled is 1.5 and step is 2, a falling flash half done, so the linear shape gives 0.5.
  int n = count >= 1 ? static_cast<int>(std::floor(count)) : 1;
  float scaled = t * static_cast<float>(n);
  int step = static_cast<int>(std::ceil(scaled));
  // At t = 0 ceil gives 0, which would count as an even, falling flash.
  if (step < 1) step = 1;
  if (step > n) step = n;
  float local = scaled - static_cast<float>(step - 1);  // 0..1 within this flash
  bool rising = step % 2 == 1;
  float v = rising ? shape(local) : 1 - shape(local);
  if (period > 0) {
    // Dips get shallower towards the end value.
    float w = period * static_cast<float>(step) / static_cast<float>(n);
    // Closes the fraction w of the gap to 1. With 4 flashes and period 1, flash 2 has w = 0.5 and
    // so drops only to 0.5.
    v = v + (1 - v) * Mathf::Clamp01(w);
  } else if (period < 0) {
    // Peaks get lower towards the start value.
    float w = -period * static_cast<float>(step - 1) / static_cast<float>(n);
    // Using step - 1 leaves the first flash at full height. With 4 flashes and period -1, flash 3
    // has w = 0.5 and peaks at 0.5.
    v = v * (1 - Mathf::Clamp01(w));
  }
  return v;
}

float LinearShape(float t) { return t; }
float InQuadShape(float t) { return t * t; }
float OutQuadShape(float t) { return -t * (t - 2); }
float InOutQuadShape(float t) { return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2; }

// NaN stands for "not given", so 0 stays usable as a real parameter. It needs isnan, because NaN
// compares unequal even to itself.
float Or(float v, float fallback) { return std::isnan(v) ? fallback : v; }

}  // namespace

float Eases::Evaluate(Ease ease, float t) {
  constexpr float nan = std::numeric_limits<float>::quiet_NaN();
  return Evaluate(ease, t, nan, nan);
}

float Eases::Evaluate(Ease ease, float t, float overshoot, float period) {
  // Flash curves are kept out of the pinned ends, because an even number of flashes must finish on
  // 0, not 1.
  bool flash = ease == Ease::Flash || ease == Ease::InFlash || ease == Ease::OutFlash ||
               ease == Ease::InOutFlash;
  if (!flash) {
    // Exact ends whatever the curve's rounding.
    if (t <= 0) return 0;
    if (t >= 1) return 1;
  } else {
    t = Mathf::Clamp01(t);
  }
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return InOutQuadShape(t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
      // The InOut curves join a half-size In curve to its mirror image: t = 0.25 gives 0.0625 and
      // t = 0.75 gives 0.9375.
      return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InQuart:
      return t * t * t * t;
    case Ease::OutQuart:
      return 1 - std::pow(1 - t, 4.0f);
    case Ease::InOutQuart:
      return t < 0.5f ? 8 * std::pow(t, 4.0f) : 1 - std::pow(-2 * t + 2, 4.0f) / 2;
    case Ease::InQuint:
      return std::pow(t, 5.0f);
    case Ease::OutQuint:
      return 1 - std::pow(1 - t, 5.0f);
    case Ease::InOutQuint:
      return t < 0.5f ? 16 * std::pow(t, 5.0f) : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
    case Ease::InExpo:
      // At t = 0 this formula would give 2^-10, about 0.001, so it relies on the early return for
      // a true 0.
      return std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
      return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                      : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    case Ease::InBack: {
      float s = Or(overshoot, kBackOvershoot);
      // Dips below 0 before rising: with the default overshoot, t = 0.5 gives about -0.088.
      return (s + 1) * t * t * t - s * t * t;
    }
    case Ease::OutBack: {
      float s = Or(overshoot, kBackOvershoot);
      float u = t - 1;
      return 1 + (s + 1) * u * u * u + s * u * u;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would shrink the dip too. Raising the default to
      // about 2.595 keeps it near 0.1, as in InBack.
      float s = Or(overshoot, kBackOvershoot) * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((s + 1) * 2 * t - s)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    case Ease::InElastic:
      // For elastic curves the overshoot argument carries the amplitude; for the flash curves
      // below it carries the flash count.
      return InElastic(t, Or(overshoot, 1), Or(period, 0.3f));
    case Ease::OutElastic:
      return OutElastic(t, Or(overshoot, 1), Or(period, 0.3f));
    case Ease::InOutElastic:
      return InOutElastic(t, Or(overshoot, 1), Or(period, 0.45f));
    case Ease::InBounce:
      // Bounce curves all derive from OutBounce by mirroring, so a change there alters all three.
      return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case Ease::Flash:
      return Flash(t, Or(overshoot, 1), Or(period, 0), LinearShape);
    case Ease::InFlash:
      return Flash(t, Or(overshoot, 1), Or(period, 0), InQuadShape);
    case Ease::OutFlash:
      return Flash(t, Or(overshoot, 1), Or(period, 0), OutQuadShape);
    case Ease::InOutFlash:
      return Flash(t, Or(overshoot, 1), Or(period, 0), InOutQuadShape);
  }
  // Reached only by a value outside the enum's names, which then eases linearly.
  return t;
}

}  // namespace ragshot::rt
