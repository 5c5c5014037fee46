/*
 * Scrolls content by changing its anchoredPosition, driven by drags and, between drags, by
 * LateUpdate. Both measure content against the viewport with Measure and get from Overshoot the
 * signed move that would bring it back in bounds. OnDrag also builds up velocity_, which
 * LateUpdate uses for inertia once OnEndDrag clears dragging_. Move applies the steps and reports
 * the new normalized position, whereas SetNormalized places the content directly and stops any
 * motion.
 */
#include "runtime/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::rt {

namespace {
struct Bounds {
  Vector2 min, max;
};
// Content and view rectangles in the viewport's local units.
bool Measure(RectTransform* view, RectTransform* content, Bounds& v, Bounds& c) {
  RectGeom vg = view->geometry();
  RectGeom cg = content->geometry();
  v = {RectMin(vg.rect), RectMax(vg.rect)};
  Vector2 a, b;
  if (!vg.ToLocal(cg.ToScreen(RectMin(cg.rect)), a) ||
      !vg.ToLocal(cg.ToScreen(RectMax(cg.rect)), b))
    return false;
  // A flipped or turned content can swap the two converted corners, so they are sorted again.
  c = {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
  return true;
}
// Returns the shift to apply, not a distance. For a view of 0 to 100, content at 20 to 220 gives
// -20 and content at -250 to 80 gives 20.
float AxisOvershoot(float vMin, float vMax, float cMin, float cMax, bool topFirst) {
  float vSize = vMax - vMin, cSize = cMax - cMin;
  if (cSize <= vSize) {
    // Short content rests at the start (top for vertical lists, left for rows).
    return topFirst ? vMax - cMax : vMin - cMin;
  }
  if (cMin > vMin) return vMin - cMin;
  if (cMax < vMax) return vMax - cMax;
  return 0;
}
}  // namespace

RectTransform* ScrollRect::viewport() const {
  if (RectTransform* v = viewport_.get()) return v;
  return GetComponent<RectTransform>();
}

// Length of the viewport's y axis is pixels per unit, so a scale of 2 gives 0.5. A missing or
// collapsed viewport falls back to 1 instead of dividing by zero.
float ScrollRect::UnitsPerPixel() {
  RectTransform* v = viewport();
  if (!v) return 1;
  float s = v->geometry().ay.magnitude();
  return s > 1e-6f ? 1.0f / s : 1.0f;
}

Vector2 ScrollRect::Overshoot() {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  Bounds vb, cb;
  if (!v || !c || !Measure(v, c, vb, cb)) return {0, 0};
  Vector2 o;
  if (horizontal) o.x = AxisOvershoot(vb.min.x, vb.max.x, cb.min.x, cb.max.x, false);
  if (vertical) o.y = AxisOvershoot(vb.min.y, vb.max.y, cb.min.y, cb.max.y, true);
  return o;
}

// The delta is added unchanged to the content's anchoredPosition, so the content's parent must
// share the viewport's scale and direction. A zero move raises no event.
void ScrollRect::Move(Vector2 delta) {
  RectTransform* c = content_.get();
  if (!c) return;
  if (!horizontal) delta.x = 0;
  if (!vertical) delta.y = 0;
  if (delta.x == 0 && delta.y == 0) return;
  c->SetAnchoredPosition(c->anchoredPosition() + delta);
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::OnBeginDrag(PointerEventData&) {
  if (!isActiveAndEnabled()) return;
  dragging_ = true;
  velocity_ = {0, 0};
}

void ScrollRect::OnDrag(PointerEventData& data) {
  if (!dragging_ || !isActiveAndEnabled()) return;
  Vector2 delta = data.delta * UnitsPerPixel();
  Vector2 before = Overshoot();
  // The overshoot points back into bounds, so a delta of the opposite sign is pulling further out.
  if (movementType == MovementType::Elastic) {
    // Past the ends the content follows the finger at half speed.
    if ((before.y > 0 && delta.y < 0) || (before.y < 0 && delta.y > 0)) delta.y *= 0.5f;
    if ((before.x > 0 && delta.x < 0) || (before.x < 0 && delta.x > 0)) delta.x *= 0.5f;
  }
  Move(delta);
  if (movementType == MovementType::Clamped) Move(Overshoot());
  float dt = Time::unscaledDeltaTime();
  // Blends in the newest speed by frame time, 20% at 0.02 s, so one jerky frame does not decide
  // the fling. A zero frame time would divide by zero.
  if (dt > 0) velocity_ = Vector2::Lerp(velocity_, delta / dt, std::min(1.0f, dt * 10));
}

// Has no active check, so a drag that ends after the object was disabled still clears the flag.
void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
  if (dragging_ || !content_) return;
  float dt = Time::unscaledDeltaTime();
  if (dt <= 0) return;
  Vector2 over = Overshoot();
  Vector2 step;
  for (int axis = 0; axis < 2; ++axis) {
    float& v = axis == 0 ? velocity_.x : velocity_.y;
    float o = axis == 0 ? over.x : over.y;
    float& s = axis == 0 ? step.x : step.y;
    if (movementType == MovementType::Elastic && o != 0) {
      // Spring back: cover most of the way in `elasticity` seconds.
      float k = 1.0f - std::exp(-dt * 3.0f / std::max(elasticity, 1e-3f));
      // The exponential makes the motion independent of frame rate: about 95% is covered in
      // `elasticity` seconds, or 45% in a 0.02 s frame at 0.1. It would never quite arrive, so the
      // last half unit is taken in one step.
      s = std::fabs(o) < 0.5f ? o : o * k;
      v = 0;
    } else if (inertia) {
      v *= std::pow(decelerationRate, dt);
      // Ends the slow tail; otherwise Move would keep raising onValueChanged for invisible steps.
      if (std::fabs(v) < 1) v = 0;
      s = v * dt;
    } else {
      v = 0;
    }
  }
  Move(step);
  if (movementType == MovementType::Clamped) {
    // Measured again because `over` predates the step. An axis that hit its end loses its speed
    // before being put back.
    Vector2 o = Overshoot();
    if (o.x != 0) velocity_.x = 0;
    if (o.y != 0) velocity_.y = 0;
    Move(o);
  }
}

Vector2 ScrollRect::NormalizedPosition() {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  Bounds vb, cb;
  if (!v || !c || !Measure(v, c, vb, cb)) return {0, 0};
  Vector2 out;
  float hx = (cb.max.x - cb.min.x) - (vb.max.x - vb.min.x);
  float hy = (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
  out.x = hx > 0 ? (vb.min.x - cb.min.x) / hx : 0;
  // With 300 of content in a view of 100 and its bottom 50 below the view's, this gives 50 / 200 =
  // 0.25. Content that fits reports the top, or the left for x, where AxisOvershoot rests it. The
  // result is not clamped, so it leaves 0 to 1 while overshooting.
  out.y = hy > 0 ? (vb.min.y - cb.min.y) / hy : 1;
  return out;
}

float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition().y; }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition().x; }

void ScrollRect::SetNormalized(int axis, float value) {
  RectTransform* v = viewport();
  RectTransform* c = content_.get();
  Bounds vb, cb;
  if (!v || !c || !Measure(v, c, vb, cb)) return;
  value = std::clamp(value, 0.0f, 1.0f);
  float vMin = axis == 0 ? vb.min.x : vb.min.y, cMin = axis == 0 ? cb.min.x : cb.min.y;
  float hidden = axis == 0 ? (cb.max.x - cb.min.x) - (vb.max.x - vb.min.x)
                           : (cb.max.y - cb.min.y) - (vb.max.y - vb.min.y);
  if (hidden <= 0) return;
  // Inverts NormalizedPosition: the value 1 puts the content's lower edge a full hidden length
  // below the view's, which lines up the tops.
  float wantMin = vMin - value * hidden;
  Vector2 d = axis == 0 ? Vector2(wantMin - cMin, 0) : Vector2(0, wantMin - cMin);
  // Bypasses Move, so it also works on an axis closed to dragging and raises the event even when
  // nothing moved.
  c->SetAnchoredPosition(c->anchoredPosition() + d);
  velocity_ = {0, 0};
  onValueChanged.Invoke(NormalizedPosition());
}

void ScrollRect::SetVerticalNormalizedPosition(float v) { SetNormalized(1, v); }
void ScrollRect::SetHorizontalNormalizedPosition(float v) { SetNormalized(0, v); }

void ScrollRect::RemapReferences(const CloneMap& map) {
  RemapRef(content_, map);
  RemapRef(viewport_, map);
}

}  // namespace ragshot::rt
