/*
 * Turns anchors, pivot, size and anchored position into a screen-space rectangle, and keeps the
 * object's Transform in agreement with it. Setters store fields and mark the layout dirty when the
 * shape changed; geometry() then climbs to the root and computes each rectangle from its parent's
 * on the way back. ComputeGeom writes the resulting pivot position to the Transform, and
 * PullTransform brings outside moves of the Transform back into anchoredPosition_. Code that reads
 * or writes anchoredPosition_ must therefore pull first, directly or through anchoredPosition().
 */
#include "runtime/ui/RectTransform.h"

#include <cmath>

#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {
Vector2 Mul(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

RectTransform* RectTransform::parentRect() const {
  // A root canvas ends the climb even when its object has a parent in the scene; a nested canvas
  // is placed in its parent like other rectangles.
  if (GetComponent<Canvas>() && !GetComponent<Canvas>()->parentCanvas()) return nullptr;
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::rootCanvas() const {
  Canvas* c = GetComponentInParent<Canvas>();
  return c ? c->rootCanvas() : nullptr;
}

void RectTransform::Reshaped(const Shape& before) {
  // Callers take `before` ahead of their first write. Storing equal values marks nothing, so a
  // layout that sets the same sizes again does not ask for another pass.
  if (!(shape() == before)) UiSystem::MarkLayoutDirty(this);
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
  Shape before = shape();
  anchorMin_ = min, anchorMax_ = max;
  Reshaped(before);
}

void RectTransform::SetPivot(Vector2 v) {
  Shape before = shape();
  pivot_ = v;
  Reshaped(before);
}

void RectTransform::SetSizeDelta(Vector2 v) {
  Shape before = shape();
  sizeDelta_ = v;
  Reshaped(before);
}

void RectTransform::OnEnable() { UiSystem::MarkLayoutDirty(this); }
void RectTransform::OnDisable() { UiSystem::MarkLayoutDirty(this); }
void RectTransform::OnDestroy() { UiSystem::MarkLayoutDirty(this); }
// The canvas it left is not known any more: every canvas lays out again.
void RectTransform::OnTransformParentChanged() { UiSystem::MarkAllLayoutsDirty(); }

void RectTransform::PullTransform() {
  // Until ComputeGeom has written once, pushed_ holds no real position to measure a move against.
  if (!synced_) return;
  Vector3 lp = transform()->localPosition();
  if (lp.x != pushed_.x || lp.y != pushed_.y) {
    // Only the difference is added: with pushed_.x at 10 and the Transform now at 15,
    // anchoredPosition_.x grows by 5. Updating pushed_ afterwards keeps the same move from being
    // counted twice.
    anchoredPosition_ += Vector2(lp.x - pushed_.x, lp.y - pushed_.y);
    pushed_ = lp;
  }
}

Vector2 RectTransform::anchoredPosition() {
  PullTransform();
  return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
  // Absorbs a pending Transform move before overwriting it; otherwise the next pull would add that
  // move on top of `v`.
  PullTransform();
  anchoredPosition_ = v;
}

Vector2 RectTransform::offsetMin() { return anchoredPosition() - Mul(sizeDelta_, pivot_); }

Vector2 RectTransform::offsetMax() {
  return anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_);
}

// Moves the lower-left corner and leaves the upper-right one in place. With pivot 0.5, sizeDelta
// 100 and position 0, offsetMin is -50; setting it to -30 gives offset 20, sizeDelta 80 and
// position 10, so offsetMax stays at 10 + 40 = 50.
void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - (anchoredPosition() - Mul(sizeDelta_, pivot_));
  SetSizeDelta(sizeDelta_ - offset);
  anchoredPosition_ += Mul(offset, Vector2::one() - pivot_);
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - (anchoredPosition() + Mul(sizeDelta_, Vector2::one() - pivot_));
  SetSizeDelta(sizeDelta_ + offset);
  anchoredPosition_ += Mul(offset, pivot_);
}

void RectTransform::Stretch() {
  Shape before = shape();
  anchorMin_ = {0, 0};
  anchorMax_ = {1, 1};
  sizeDelta_ = {0, 0};
  SetAnchoredPosition({0, 0});
  Reshaped(before);
}

// Nothing is cached: each call recomputes the whole chain of parents, and through ComputeGeom may
// also write their Transforms.
RectGeom RectTransform::geometry() {
  if (RectTransform* p = parentRect()) return ComputeGeom(p->geometry());
  if (Canvas* c = GetComponent<Canvas>()) return c->RootGeom();
  // Outside any canvas: placed in a screen-sized rectangle of pixels.
  RectGeom screen;
  float w = static_cast<float>(Input::screenWidth()), h = static_cast<float>(Input::screenHeight());
  screen.origin = {w * 0.5f, h * 0.5f};
  screen.rect = {-w * 0.5f, -h * 0.5f, w, h};
  return ComputeGeom(screen);
}

Rect RectTransform::rect() { return geometry().rect; }

std::array<Vector3, 4> RectTransform::GetWorldCorners() {
  RectGeom g = geometry();
  const Rect& r = g.rect;
  Vector2 c[4] = {g.ToScreen(RectMin(r)), g.ToScreen({r.x, r.yMax()}), g.ToScreen(RectMax(r)),
                  g.ToScreen({r.xMax(), r.y})};
  return {Vector3(c[0].x, c[0].y, 0), Vector3(c[1].x, c[1].y, 0), Vector3(c[2].x, c[2].y, 0),
          Vector3(c[3].x, c[3].y, 0)};
}

RectGeom RectTransform::ComputeGeom(const RectGeom& parent) {
  PullTransform();
  const Rect& pr = parent.rect;
  Vector2 span = anchorMax_ - anchorMin_;
  // The anchors claim a share of the parent and sizeDelta_ is added to it: a parent 400 wide with
  // anchors 0 to 1 and sizeDelta -20 gives 380.
  Vector2 size = Mul(pr.size(), span) + sizeDelta_;
  Vector2 anchorRef = RectMin(pr) + Mul(pr.size(), anchorMin_ + Mul(span, pivot_));
  Vector2 pivotPos = anchorRef + anchoredPosition_;

  Transform* t = transform();
  Vector3 s = t->localScale();
  Quaternion q = t->localRotation();
  float c = 1, sn = 0;
  // A quaternion with w near 1 or -1 is practically no rotation, so the angle and its sine and
  // cosine are skipped.
  if (std::fabs(q.w) < 0.999999f) {
    float rad = t->localEulerAngles().z * 3.14159265358979f / 180.0f;
    c = std::cos(rad), sn = std::sin(rad);
  }
  RectGeom g;
  g.origin = parent.ToScreen(pivotPos);
  g.ax = parent.ax * (c * s.x) + parent.ay * (sn * s.x);
  g.ay = parent.ax * (-sn * s.y) + parent.ay * (c * s.y);
  g.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};

  Vector3 lp = t->localPosition();
  // Here the Transform follows the rectangle, for instance after the parent was resized. pushed_
  // must record the same value, or the next PullTransform would take this write for an outside
  // move. z is left as it was.
  if (!synced_ || lp.x != pivotPos.x || lp.y != pivotPos.y) {
    lp.x = pivotPos.x;
    lp.y = pivotPos.y;
    t->SetLocalPosition(lp);
    pushed_ = lp;
    synced_ = true;
  }
  return g;
}

const UiParts& RectTransform::parts() {
  const auto& comps = gameObject()->components();
  UiParts& p = parts_.p;
  // The had flags tell a part that was found and has since gone null from one that never existed;
  // both read as null references.
  bool stale = p.count != comps.size() ||
               (comps.empty() ? nullptr : comps.back().get()) != p.last ||
               (p.hadGraphic && !p.graphic) || (p.hadGroup && !p.group) || (p.hadMask && !p.mask) ||
               (p.hadRectMask && !p.rectMask);
  if (!stale) return p;
  p = UiParts{};
  for (const auto& c : comps) {
    Component* comp = c.get();
    // The first component of each kind wins, and one that fills a slot is not tested for the
    // others.
    if (comp == this) continue;
    if (!p.graphic) {
      if (auto* g = dynamic_cast<Graphic*>(comp)) {
        p.graphic = g;
        continue;
      }
    }
    if (!p.group) {
      if (auto* g = dynamic_cast<CanvasGroup*>(comp)) {
        p.group = g;
        continue;
      }
    }
    if (!p.mask) {
      if (auto* m = dynamic_cast<Mask*>(comp)) {
        p.mask = m;
        continue;
      }
    }
    if (!p.layout) {
      if (auto* l = dynamic_cast<LayoutGroup*>(comp)) {
        p.layout = l;
        continue;
      }
    }
    if (!p.fitter) {
      if (auto* f = dynamic_cast<ContentSizeFitter*>(comp)) {
        p.fitter = f;
        continue;
      }
    }
    if (!p.element) {
      if (auto* e = dynamic_cast<LayoutElement*>(comp)) {
        p.element = e;
        continue;
      }
    }
    if (!p.rectMask)
      if (auto* m = dynamic_cast<RectMask2D*>(comp)) p.rectMask = m;
  }
  p.count = comps.size();
  p.last = comps.empty() ? nullptr : comps.back().get();
  p.hadGraphic = static_cast<bool>(p.graphic);
  p.hadGroup = static_cast<bool>(p.group);
  p.hadMask = static_cast<bool>(p.mask);
  p.hadRectMask = static_cast<bool>(p.rectMask);
  p.hadLayout = static_cast<bool>(p.layout);
  p.hadFitter = static_cast<bool>(p.fitter);
  return p;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  RectTransform* p = parentRect();
  Vector2 parentSize = p ? p->rect().size() : Vector2::zero();
  int i = axis == Axis::Horizontal ? 0 : 1;
  float span = i == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
  float ps = i == 0 ? parentSize.x : parentSize.y;
  Vector2 d = sizeDelta_;
  (i == 0 ? d.x : d.y) = size - ps * span;
  SetSizeDelta(d);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
  bool horizontal = edge == Edge::Left || edge == Edge::Right;
  bool end = edge == Edge::Top || edge == Edge::Right;
  float a = end ? 1.0f : 0.0f;
  Shape before = shape();
  Vector2 ap = anchoredPosition();
  if (horizontal) {
    // Both anchors meet on the edge, so the span is zero and sizeDelta equals the size. For the
    // right edge with inset 10, size 100 and pivot 0.5, the pivot lands at -10 - 50 = -60 from
    // that edge.
    anchorMin_.x = anchorMax_.x = a;
    sizeDelta_.x = size;
    ap.x = end ? -inset - size * (1 - pivot_.x) : inset + size * pivot_.x;
  } else {
    anchorMin_.y = anchorMax_.y = a;
    sizeDelta_.y = size;
    ap.y = end ? -inset - size * (1 - pivot_.y) : inset + size * pivot_.y;
  }
  anchoredPosition_ = ap;
  Reshaped(before);
}

}  // namespace ragshot::rt
