/*
 * Turns waypoints into curve or line segments plus a table of running distances, so that equal
 * steps in fraction cover equal lengths of the path. The constructor does all the building, and
 * the queries only read its results. PointAt looks up the two table entries around the wanted
 * distance and evaluates the segment between them; DirectionAt compares two such points.
 */
#include "runtime/tween/TweenPath.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/core/Log.h"

namespace ragshot::rt {

namespace {
// Points closer together than this count as one. The tests compare squared lengths, hence kSame *
// kSame.
constexpr float kSame = 1e-5f;
}

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution)
    : closed_(closed) {
  if (points.empty()) return;
  const Vector3 start = points.front();
  // The start is not part of a group: 7 points are a start and two groups, while 5 points leave 4
  // % 3 = 1 and fall back to the smooth curve.
  if (type == PathType::CubicBezier && (points.size() - 1) % 3 != 0) {
    Log::Error(
        "Path: a cubic Bezier path takes its waypoints in groups of three (point, control, "
        "control); got " +
        std::to_string(points.size() - 1) + ", drawing a smooth curve through them");
    type = PathType::CatmullRom;
  }
  if (type == PathType::CubicBezier) {
    points_.push_back(start);
    for (size_t i = 1; i + 2 < points.size(); i += 3) {
      const Vector3& end = points[i];
      // Reorders the group (end, leaving control, arriving control) into curve order a, b, c, d.
      Segment s{points_.back(), points[i + 1], points[i + 2], end, false};
      // A group is dropped only if its end and both controls sit on its start. A curve that loops
      // back to its start has length and stays.
      if ((end - points_.back()).sqrMagnitude() < kSame * kSame &&
          (s.b - s.a).sqrMagnitude() < kSame * kSame && (s.c - s.a).sqrMagnitude() < kSame * kSame)
        continue;
      segments_.push_back(s);
      points_.push_back(end);
    }
    if (closed_ && (points_.back() - start).sqrMagnitude() >= kSame * kSame) {
      // Close with a straight-on Bézier back to the start.
      Vector3 from = points_.back();
      segments_.push_back(
          {from, from + (start - from) / 3, start + (from - start) / 3, start, false});
      points_.push_back(start);
    }
  } else {
    // Dropping repeats keeps zero-length segments out, and indices into points_ count only the
    // points kept.
    for (const Vector3& p : points)
      if (points_.empty() || (p - points_.back()).sqrMagnitude() >= kSame * kSame)
        points_.push_back(p);
    if (closed_ && points_.size() > 1 && (points_.back() - start).sqrMagnitude() >= kSame * kSame)
      points_.push_back(start);
    const size_t n = points_.size();
    if (n < 2) {
      length_ = 0;
      pointDistance_.assign(n, 0.0f);
      return;
    }
    // Neighbours of point i: wrapped on closed paths, mirrored at the ends of open ones.
    auto at = [&](long i) -> Vector3 {
      long last = static_cast<long>(n) - 1;
      if (closed_) {
        long m = last;  // the last point repeats the first
        // The second modulo lifts negative indices: with m = 4, i = -1 gives 3, the last distinct
        // point.
        long w = ((i % m) + m) % m;
        return points_[static_cast<size_t>(w)];
      }
      // The mirrored neighbour makes p2 - p0 twice the first chord, so an open curve sets off
      // straight towards its next point.
      if (i < 0) return points_[0] * 2 - points_[1];
      if (i > last)
        return points_[static_cast<size_t>(last)] * 2 - points_[static_cast<size_t>(last - 1)];
      return points_[static_cast<size_t>(i)];
    };
    for (size_t i = 0; i + 1 < n; ++i) {
      Vector3 p1 = points_[i], p2 = points_[i + 1];
      if (type == PathType::Linear) {
        segments_.push_back({p1, p1, p2, p2, true});
      } else {
        long li = static_cast<long>(i);
        Vector3 p0 = at(li - 1), p3 = at(li + 2);
        // The tangent at p1 is (p2 - p0) / 2 and a Bézier control lies a third of the tangent
        // away, hence the 6. Adjoining segments share that tangent, so the curve has no corner.
        segments_.push_back({p1, p1 + (p2 - p0) / 6, p2 - (p3 - p1) / 6, p2, false});
      }
    }
  }

  // Arc-length table.
  int res = std::max(1, resolution);
  samples_.push_back({0, 0, 0});
  pointDistance_.push_back(0);
  float distance = 0;
  for (size_t si = 0; si < segments_.size(); ++si) {
    const Segment& s = segments_[si];
    int steps = s.linear ? 1 : res;
    Vector3 prev = s.a;
    for (int j = 1; j <= steps; ++j) {
      float u = static_cast<float>(j) / static_cast<float>(steps);
      Vector3 p = Evaluate(s, u);
      distance += (p - prev).magnitude();
      prev = p;
      samples_.push_back({distance, static_cast<int>(si), u});
    }
    // One entry per point: each segment adds exactly one point after the start, so this stays
    // parallel to points_.
    pointDistance_.push_back(distance);
  }
  length_ = distance;
}

Vector3 TweenPath::Evaluate(const Segment& s, float u) const {
  if (u <= 0) return s.a;
  if (u >= 1) return s.d;
  float v = 1 - u;
  if (s.linear) return s.a * v + s.d * u;
  return s.a * (v * v * v) + s.b * (3 * v * v * u) + s.c * (3 * v * u * u) + s.d * (u * u * u);
}

Vector3 TweenPath::PointAt(float fraction) const {
  if (points_.empty()) return Vector3::zero();
  if (segments_.empty() || !(length_ > 0)) return points_.front();
  if (closed_) {
    fraction -= std::floor(fraction);
  } else {
    if (fraction <= 0) return points_.front();
    if (fraction >= 1) return points_.back();
  }
  float d = fraction * length_;
  // Finds the first sample at or beyond d. With samples at distances 0, 2 and 5, d = 3 lies
  // between 2 and 5, so w is 1/3.
  auto it = std::lower_bound(samples_.begin(), samples_.end(), d,
                             [](const Sample& s, float v) { return s.distance < v; });
  if (it == samples_.begin()) return points_.front();
  if (it == samples_.end()) return points_.back();
  const Sample& hi = *it;
  const Sample& lo = *(it - 1);
  float span = hi.distance - lo.distance;
  float w = span > 0 ? (d - lo.distance) / span : 1;
  // When the pair straddles a joint, the lower sample is the end of the previous segment, which is
  // u = 0 on this one.
  float loU = lo.segment == hi.segment ? lo.u : 0;
  float u = loU + (hi.u - loU) * w;
  return Evaluate(segments_[static_cast<size_t>(hi.segment)], u);
}

Vector3 TweenPath::DirectionAt(float fraction) const {
  if (!(length_ > 0)) return Vector3::zero();
  float step = std::min(0.001f, 0.5f);
  // On closed paths these may leave 0..1, and PointAt wraps them: -0.001 reads as 0.999. Open
  // paths are clamped, giving a one-sided difference at the ends.
  float a = fraction - step, b = fraction + step;
  if (!closed_) {
    a = std::max(0.0f, a);
    b = std::min(1.0f, b);
  }
  return (PointAt(b) - PointAt(a)).normalized();
}

float TweenPath::FractionAtPoint(int index) const {
  if (index < 0 || index >= static_cast<int>(pointDistance_.size())) return -1;
  return length_ > 0 ? pointDistance_[static_cast<size_t>(index)] / length_ : 0;
}

}  // namespace ragshot::rt
