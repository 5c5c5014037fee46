/*
 * Reads a smooth float curve from keys kept in ascending time order, which the binary searches
 * depend on. Constructors and SetKeys() sort the whole list, while AddKey() inserts at the right
 * place and MoveKey() removes a key and adds it again. AddKey() refuses a time already taken, but
 * keys given in bulk may share one.
 */
#include "runtime/core/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"

namespace ragshot::rt {

AnimationCurve::AnimationCurve(std::initializer_list<Keyframe> keys) : keys_(keys) { Sort(); }

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) { Sort(); }

void AnimationCurve::SetKeys(std::vector<Keyframe> keys) {
  keys_ = std::move(keys);
  Sort();
}

// Stable, so keys with equal times keep their given order. Between the curve's ends this makes a
// jump: with (0,0), (1,2), (1,5), (2,5), time 1 reads 5.
void AnimationCurve::Sort() {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero in the slope, so the curve shrinks to one key with the end
  // value.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, 0, slope), Keyframe(t1, v1, slope, 0)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v1)});
  // Flat tangents at both keys give the ease: from 0 to 1, a quarter of the way reads about 0.156
  // and half reads 0.5.
  return AnimationCurve({Keyframe(t0, v0), Keyframe(t1, v1)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  // NaN fails both range checks below and would send the search to the end of the list, past the
  // last key.
  if (std::isnan(time)) return keys_.front().value;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key strictly after `time`; the segment is [hi - 1, hi].
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  // The range checks ensure that a key exists on each side of `time`.
  const Keyframe& k1 = *it;
  const Keyframe& k0 = *(it - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  if (std::isinf(k0.outTangent) || std::isinf(k1.inTangent)) return k0.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes over time while s runs from 0 to 1, so they are scaled by dt. From (0,0)
  // to (2,4) with both tangents 2, s = 0.5 gives 0.5 + 2 - 0.5 = 2.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(const Keyframe& key) {
  // NaN compares false with everything and would break the sort order.
  if (std::isnan(key.time)) {
    Log::Error("AnimationCurve: a key's time is not a number; key ignored");
    return -1;
  }
  for (const Keyframe& k : keys_)
    if (k.time == key.time) return -1;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  it = keys_.insert(it, key);
  return static_cast<int>(it - keys_.begin());
}

int AnimationCurve::MoveKey(int index, const Keyframe& key) {
  if (index < 0 || index >= length()) return -1;
  Keyframe old = keys_[static_cast<size_t>(index)];
  keys_.erase(keys_.begin() + index);
  int at = AddKey(key);
  // On failure the old key goes back to its former index, so the curve is unchanged.
  if (at < 0) keys_.insert(keys_.begin() + index, old);  // another key holds that time
  return at;
}

void AnimationCurve::RemoveKey(int index) {
  if (index < 0 || index >= length()) {
    Log::Error("AnimationCurve: no key at index " + std::to_string(index));
    return;
  }
  keys_.erase(keys_.begin() + index);
}

}  // namespace ragshot::rt
