#pragma once

#include <memory>
#include <vector>

#include "runtime/tween/ITweenTarget.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenPath.h"

namespace ragshot::rt {

// Moves a target through waypoints at constant speed along the path's length. The path starts
// where the target stands when the tween starts; a first waypoint on that spot is skipped.
class PathTween final : public Tween {
 public:
  PathTween(std::shared_ptr<ITweenTarget> target, std::vector<Vector3> waypoints, float duration,
            PathType type, PathMode mode, int resolution, bool local);

  // Comes back to the start (set before the tween starts).
  void SetClosed(bool closed) { closed_ = closed; }
  // Turns the target to look `lookAhead` (a fraction of the length) ahead along the path;
  // 0 leaves the rotation alone.
  void SetLookAt(float lookAhead) { lookAhead_ = lookAhead > 0 ? lookAhead : 0; }
  void SetUp(const Vector3& up) { up_ = up; }

  // Built when the tween starts.
  const TweenPath& path() const { return path_; }
  float lookAhead() const { return lookAhead_; }

 protected:
  bool Startup() override;
  float changeMagnitude() const override { return path_.length(); }
  void Apply(float eased, int increments) override;
  void Release() override { target_.reset(); }

 private:
  void Orient(float fraction, const Vector3& position, const Vector3& offset);

  std::shared_ptr<ITweenTarget> target_;
  std::vector<Vector3> waypoints_;
  PathType type_;
  PathMode mode_;
  int resolution_;
  bool local_;
  bool closed_ = false;
  float lookAhead_ = 0;
  Vector3 up_ = Vector3::up();
  TweenPath path_;
};

}  // namespace ragshot::rt
