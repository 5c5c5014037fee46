#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// A pose animation: keyframed local rotations (and optionally local positions) per bone, a
// bone being named by its path below the animator's object ("Hips/Spine/Head"; "" is the
// animator's own object). Keys are linearly interpolated (rotations by slerp).
class AnimationClip {
 public:
  struct Curve {
    std::vector<std::pair<float, Quaternion>> rotations;  // sorted by time
    std::vector<std::pair<float, Vector3>> positions;
  };

  explicit AnimationClip(std::string name = "", float length = 1, bool loop = false)
      : name_(std::move(name)), length_(length), loop_(loop) {}

  const std::string& name() const { return name_; }
  void SetName(const std::string& n) { name_ = n; }
  float length() const { return length_; }
  void SetLength(float seconds) { length_ = seconds; }
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }

  void AddRotationKey(const std::string& path, float time, const Quaternion& q);
  void AddPositionKey(const std::string& path, float time, const Vector3& p);
  const std::map<std::string, Curve>& curves() const { return curves_; }

  // Sampled at `time` seconds (clamped to the keys).
  static bool SampleRotation(const Curve& c, float time, Quaternion& out);
  static bool SamplePosition(const Curve& c, float time, Vector3& out);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::map<std::string, Curve> curves_;
};

}  // namespace ragshot::rt
