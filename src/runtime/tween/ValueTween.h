/*
 * Animates a float, Vector3 or Color that is read and written through two functions. The
 * tween_detail overloads supply the arithmetic, so another type needs its own Mix, Add, Sub, Times
 * and Magnitude. Startup reads the start value and settles the end and the change; it must run
 * before Apply, which writes a blend of the two ends. Release drops both functions.
 */
#pragma once

#include <cmath>
#include <functional>

#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"
#include "runtime/tween/Tween.h"

namespace ragshot::rt {

namespace tween_detail {
// a·(1−t) + b·t lands exactly on b at t = 1 (a + (b−a)·t may not).
inline float Mix(float a, float b, float t) { return a * (1 - t) + b * t; }
inline Vector3 Mix(const Vector3& a, const Vector3& b, float t) {
  return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)};
}
inline Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}
inline float Add(float a, float b) { return a + b; }
inline Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
inline Color Add(const Color& a, const Color& b) {
  return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a};
}
inline float Sub(float a, float b) { return a - b; }
inline Vector3 Sub(const Vector3& a, const Vector3& b) { return a - b; }
inline Color Sub(const Color& a, const Color& b) {
  return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a};
}
inline float Times(float a, float k) { return a * k; }
inline Vector3 Times(const Vector3& a, float k) { return a * k; }
inline Color Times(const Color& a, float k) { return a * k; }
inline float Magnitude(float a) { return std::fabs(a); }
inline float Magnitude(const Vector3& a) { return a.magnitude(); }
// Alpha counts as a fourth component, so a pure fade still has a magnitude.
inline float Magnitude(const Color& a) {
  return std::sqrt(a.r * a.r + a.g * a.g + a.b * a.b + a.a * a.a);
}
}  // namespace tween_detail

// Tweens a value read and written through functions: positions and scales of a target, or
// anything a screen animates (a fill, a colour, a counter).
template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter getter, Setter setter, T end, float duration, const Object* target = nullptr)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
    SetTarget(target);
  }

  T startValue() const { return start_; }
  T endValue() const { return end_; }

 protected:
  bool Startup() override {
    if (!getter_ || !setter_) return false;
    start_ = getter_();
    // A relative end is an offset: start 3 and end 2 give an end of 5 and a change of 2. This
    // overwrites end_, so a second run would add the start again.
    if (isRelative()) end_ = tween_detail::Add(start_, end_);
    change_ = tween_detail::Sub(end_, start_);
    return true;
  }
  float changeMagnitude() const override { return tween_detail::Magnitude(change_); }
  void Apply(float eased, int increments) override {
    if (!setter_) return;
    T a = start_, b = end_;
    // Each increment shifts both ends by one whole change: from 0 to 10 with 2 increments runs
    // from 20 to 30, and an eased 0.5 writes 25.
    if (increments != 0) {
      T offset = tween_detail::Times(change_, static_cast<float>(increments));
      a = tween_detail::Add(a, offset);
      b = tween_detail::Add(b, offset);
    }
    // The blend is not clamped, so an eased value of 1.1 overshoots 0 to 10 and writes 11.
    setter_(tween_detail::Mix(a, b, eased));
  }
  void Release() override {
    // Frees whatever the functions captured, such as a shared target. A later Apply finds no
    // setter and does nothing.
    getter_ = nullptr;
    setter_ = nullptr;
  }

 private:
  Getter getter_;
  Setter setter_;
  T start_{};
  T end_;
  T change_{};
};

}  // namespace ragshot::rt
