/*
 * Stores pose keys per bone path and samples them at a given time. Insert keeps each key list
 * sorted, and Locate depends on that order for its binary searches. Sampling returns false for a
 * curve without such keys and leaves the output untouched.
 */
#include "runtime/animation/AnimationClip.h"

#include <algorithm>

namespace ragshot::rt {

namespace {

// Keys may be added in any order; a second key at exactly the same time replaces the first.
template <class T>
void Insert(std::vector<std::pair<float, T>>& keys, float time, const T& v) {
  auto it = std::lower_bound(keys.begin(), keys.end(), time,
                             [](const auto& k, float t) { return k.first < t; });
  if (it != keys.end() && it->first == time)
    it->second = v;
  else
    keys.insert(it, {time, v});
}

// Index of the key at or before `time`, and the blend toward the next one.
template <class T>
bool Locate(const std::vector<std::pair<float, T>>& keys, float time, size_t& i, float& t) {
  if (keys.empty()) return false;
  if (time <= keys.front().first || keys.size() == 1) {
    i = 0;
    t = 0;
    return true;
  }
  if (time >= keys.back().first) {
    i = keys.size() - 1;
    t = 0;
    return true;
  }
  auto it = std::upper_bound(keys.begin(), keys.end(), time,
                             [](float v, const auto& k) { return v < k.first; });
  // With keys at 0, 1 and 3 and time 2, upper_bound finds the key at 3, so i is 1 and t is (2 - 1)
  // / 2 = 0.5.
  i = static_cast<size_t>(it - keys.begin()) - 1;
  float span = keys[i + 1].first - keys[i].first;
  t = span > 0 ? (time - keys[i].first) / span : 0;
  return true;
}

}  // namespace

void AnimationClip::AddRotationKey(const std::string& path, float time, const Quaternion& q) {
  Insert(curves_[path].rotations, time, q);
}

void AnimationClip::AddPositionKey(const std::string& path, float time, const Vector3& p) {
  Insert(curves_[path].positions, time, p);
}

bool AnimationClip::SampleRotation(const Curve& c, float time, Quaternion& out) {
  size_t i;
  float t;
  if (!Locate(c.rotations, time, i, t)) return false;
  // At the last key t is 0, and testing it avoids reading past the end.
  out = t > 0 ? Quaternion::Slerp(c.rotations[i].second, c.rotations[i + 1].second, t)
              : c.rotations[i].second;
  return true;
}

bool AnimationClip::SamplePosition(const Curve& c, float time, Vector3& out) {
  size_t i;
  float t;
  if (!Locate(c.positions, time, i, t)) return false;
  out = t > 0 ? Vector3::LerpUnclamped(c.positions[i].second, c.positions[i + 1].second, t)
              : c.positions[i].second;
  return true;
}

}  // namespace ragshot::rt
