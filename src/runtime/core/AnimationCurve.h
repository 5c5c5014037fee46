#pragma once

#include <cstddef>
#include <initializer_list>
#include <limits>
#include <vector>

namespace ragshot::rt {

// One key of a curve. Tangents are slopes (value per second); an infinite tangent holds the
// key's value until the next key (a stepped curve).
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  constexpr Keyframe() = default;
  constexpr Keyframe(float t, float v) : time(t), value(v) {}
  constexpr Keyframe(float t, float v, float in, float out)
      : time(t), value(v), inTangent(in), outTangent(out) {}
};

// A designer's curve of a float over time: cubic Hermite between keys, held flat before the
// first key and after the last. An empty curve reads 0.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  AnimationCurve(std::initializer_list<Keyframe> keys);
  explicit AnimationCurve(std::vector<Keyframe> keys);

  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  static AnimationCurve Constant(float t0, float t1, float value);

  float Evaluate(float time) const;

  // Inserts a key in time order and returns its index; -1 when a key already sits at that time.
  int AddKey(const Keyframe& key);
  // A key with flat tangents.
  int AddKey(float time, float value) { return AddKey(Keyframe(time, value)); }
  // Replaces key `index` (it may move in time order); returns its new index, -1 on a bad index.
  int MoveKey(int index, const Keyframe& key);
  void RemoveKey(int index);

  const std::vector<Keyframe>& keys() const { return keys_; }
  void SetKeys(std::vector<Keyframe> keys);
  int length() const { return static_cast<int>(keys_.size()); }
  const Keyframe& operator[](int index) const { return keys_.at(static_cast<std::size_t>(index)); }
  // Time of the first and of the last key (0 for an empty curve).
  float startTime() const { return keys_.empty() ? 0.0f : keys_.front().time; }
  float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

 private:
  void Sort();
  std::vector<Keyframe> keys_;
};

}  // namespace ragshot::rt
