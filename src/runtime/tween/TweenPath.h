#pragma once

#include <vector>

#include "runtime/core/Vector3.h"

namespace ragshot::rt {

enum class PathType {
  Linear,      // straight segments
  CatmullRom,  // a smooth curve through every point
  // Waypoints in groups of three: the point reached, then the control point leaving the
  // previous point, then the control point arriving at this one.
  CubicBezier,
};

// Which axes a path's look-ahead orientation may use.
enum class PathMode {
  Ignore,          // no orientation
  Full3D,          // look along the path in 3-D
  TopDown2D,       // turn about the world up axis only
  Sidescroller2D,  // stay in the x-y plane
};

// The geometry of a path: cubic segments and an arc-length table, so a fraction of the
// length maps to a point at constant speed.
class TweenPath {
 public:
  TweenPath() = default;
  // `points` starts with the path's start. Closed paths come back to it. `resolution` is the
  // number of samples per curved segment in the length table.
  TweenPath(std::vector<Vector3> points, PathType type, bool closed, int resolution);

  float length() const { return length_; }
  bool closed() const { return closed_; }
  bool empty() const { return segments_.empty(); }
  // The point at `fraction` of the length: clamped to the ends, wrapped on closed paths.
  Vector3 PointAt(float fraction) const;
  // The unit direction of travel at `fraction` (zero on a path of no length).
  Vector3 DirectionAt(float fraction) const;
  // Fraction of the length at which the path passes point `index` of the given points
  // (after duplicates are dropped); -1 for a bad index.
  float FractionAtPoint(int index) const;
  const std::vector<Vector3>& points() const { return points_; }

 private:
  struct Segment {
    Vector3 a, b, c, d;  // Bézier control points; a linear segment uses a and d
    bool linear;
  };
  struct Sample {
    float distance;  // from the path's start
    int segment;
    float u;
  };
  Vector3 Evaluate(const Segment& s, float u) const;

  std::vector<Vector3> points_;
  std::vector<Segment> segments_;
  std::vector<Sample> samples_;
  std::vector<float> pointDistance_;
  float length_ = 0;
  bool closed_ = false;
};

}  // namespace ragshot::rt
