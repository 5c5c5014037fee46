#pragma once

#include <algorithm>

#include "runtime/core/Rect.h"
#include "runtime/core/Vector2.h"
#include "runtime/render/GUI.h"  // TextAnchor

namespace ragshot::rt {

// 0, 0.5 or 1 along x for an anchor (left, centre, right).
inline float AnchorX(TextAnchor a) { return static_cast<int>(a) % 3 * 0.5f; }
// 0, 0.5 or 1 along y for an anchor (bottom, middle, top).
inline float AnchorY(TextAnchor a) { return 1.0f - static_cast<int>(a) / 3 * 0.5f; }

// UI rectangles use Rect with y up (bottom-left corner and size).
inline constexpr Vector2 RectMin(const Rect& r) { return {r.x, r.y}; }
inline constexpr Vector2 RectMax(const Rect& r) { return {r.xMax(), r.yMax()}; }
inline Rect RectFromMinMax(float x0, float y0, float x1, float y1) {
  return {x0, y0, x1 - x0, y1 - y0};
}
// The overlap of two rectangles (zero-sized when they do not meet).
inline Rect RectIntersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
// Inclusive of every edge (a point on a shared edge hits both rectangles).
inline constexpr bool RectContainsClosed(const Rect& r, Vector2 p) {
  return p.x >= r.x && p.x <= r.xMax() && p.y >= r.y && p.y <= r.yMax();
}

// Where a rectangle lands on screen: local points (relative to the pivot, in canvas units)
// map to pixels as origin + ax * x + ay * y.
struct RectGeom {
  Vector2 origin;
  Vector2 ax{1, 0};
  Vector2 ay{0, 1};
  Rect rect;  // local rectangle, relative to the pivot

  Vector2 ToScreen(Vector2 local) const { return origin + ax * local.x + ay * local.y; }
  // Screen pixel -> local point; false when the mapping is degenerate (zero scale).
  bool ToLocal(Vector2 screen, Vector2& local) const {
    float det = ax.x * ay.y - ay.x * ax.y;
    if (det > -1e-12f && det < 1e-12f) return false;
    Vector2 d = screen - origin;
    local = {(d.x * ay.y - ay.x * d.y) / det, (ax.x * d.y - d.x * ax.y) / det};
    return true;
  }
  bool Contains(Vector2 screen) const {
    Vector2 l;
    return ToLocal(screen, l) && RectContainsClosed(rect, l);
  }
  // Screen-space bounding box of the rectangle.
  Rect ScreenBounds() const {
    Vector2 c[4] = {ToScreen(RectMin(rect)), ToScreen({rect.xMax(), rect.y}),
                    ToScreen(RectMax(rect)), ToScreen({rect.x, rect.yMax()})};
    float x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (auto& p : c) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return RectFromMinMax(x0, y0, x1, y1);
  }
};

}  // namespace ragshot::rt
