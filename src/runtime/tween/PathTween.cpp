/*
 * Moves a target along a TweenPath built when the tween starts. Startup puts the target's current
 * position ahead of the waypoints and hands the list to the path. Apply then reads the point for
 * each eased fraction and writes it in local or world space, and with a look-ahead set Orient
 * turns the target towards a point further on.
 */
#include "runtime/tween/PathTween.h"

namespace ragshot::rt {

PathTween::PathTween(std::shared_ptr<ITweenTarget> target, std::vector<Vector3> waypoints,
                     float duration, PathType type, PathMode mode, int resolution, bool local)
    : Tween(duration),
      target_(std::move(target)),
      waypoints_(std::move(waypoints)),
      type_(type),
      mode_(mode),
      resolution_(resolution),
      local_(local) {
  SetTarget(target_ ? target_->owner() : nullptr);
}

bool PathTween::Startup() {
  if (!target_) return false;
  Vector3 start = local_ ? target_->localPosition() : target_->position();
  std::vector<Vector3> points{start};
  // Relative waypoints each count from the start, not from the waypoint before.
  for (const Vector3& w : waypoints_) points.push_back(isRelative() ? start + w : w);
  path_ = TweenPath(std::move(points), type_, closed_, resolution_);
  waypoints_.clear();
  return true;
}

void PathTween::Apply(float eased, int increments) {
  if (!target_ || path_.points().empty()) return;
  Vector3 offset;
  // Incremental loops carry on from the last end: an open path from x 0 to x 4 shifts by 8 at
  // increments 2.
  if (increments != 0 && !path_.closed())
    offset = (path_.points().back() - path_.points().front()) * static_cast<float>(increments);
  Vector3 p = path_.PointAt(eased) + offset;
  if (local_)
    target_->SetLocalPosition(p);
  else
    target_->SetPosition(p);
  if (lookAhead_ > 0 && mode_ != PathMode::Ignore) Orient(eased, p, offset);
}

void PathTween::Orient(float fraction, const Vector3& position, const Vector3& offset) {
  float ahead = fraction + lookAhead_;
  if (!path_.closed() && ahead > 1) ahead = 1;
  Vector3 dir = path_.PointAt(ahead) + offset - position;
  // At the end of an open path there is nothing ahead: keep the heading of the last stretch.
  if (dir.sqrMagnitude() < 1e-8f) dir = path_.DirectionAt(fraction);
  if (mode_ == PathMode::TopDown2D) dir.y = 0;
  if (mode_ == PathMode::Sidescroller2D) dir.z = 0;
  if (dir.sqrMagnitude() < 1e-8f) return;
  Quaternion q = Quaternion::LookRotation(dir.normalized(), up_);
  if (local_)
    target_->SetLocalRotation(q);
  else
    target_->SetRotation(q);
}

}  // namespace ragshot::rt
