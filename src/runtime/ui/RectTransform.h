#pragma once

#include <array>

#include "runtime/core/Vector2.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class Graphic;
class LayoutElement;
class LayoutGroup;
class Mask;
class RectMask2D;

// The UI components next to a rectangle, looked up once and kept until the object's
// components change.
struct UiParts {
  Ref<Graphic> graphic;
  Ref<CanvasGroup> group;
  Ref<Mask> mask;
  Ref<RectMask2D> rectMask;
  Ref<LayoutGroup> layout;
  Ref<ContentSizeFitter> fitter;
  Ref<LayoutElement> element;
  size_t count = 0;
  const Component* last = nullptr;
  bool hadGraphic = false, hadGroup = false, hadMask = false, hadRectMask = false;
  bool hadLayout = false, hadFitter = false;
};

// The UI rectangle of an object, placed inside its parent's rectangle by anchors. It sits next
// to the object's Transform: the hierarchy, scale and z rotation come from the Transform, and
// the Transform's local position is kept equal to the pivot's place in the parent (canvas
// units), so `transform()->position()` reads in screen pixels. Moving the Transform moves the
// rectangle too. A change of the rectangle's shape (anchors, pivot, size) marks its canvas's
// layout for a rebuild; positions do not, since no layout reads them.
class RectTransform : public Clonable<RectTransform> {
 public:
  enum class Axis { Horizontal, Vertical };
  enum class Edge { Left, Right, Top, Bottom };

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v) { SetAnchors(v, anchorMax_); }
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v) { SetAnchors(anchorMin_, v); }
  void SetAnchors(Vector2 min, Vector2 max);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 anchoredPosition();
  void SetAnchoredPosition(Vector2 v);
  // Offsets of the rectangle's corners from its anchors.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  // Fills the parent: anchors 0..1, no offsets.
  void Stretch();

  // The rectangle in local units, relative to the pivot.
  Rect rect();
  // Corners on screen in pixels: bottom-left, top-left, top-right, bottom-right.
  std::array<Vector3, 4> GetWorldCorners();
  // Where the rectangle lands on screen.
  RectGeom geometry();
  // Sets the size along an axis while keeping the anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);
  // Anchors to a parent edge with an inset from it (what layout groups do to their children).
  void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

  // The rectangle this one is placed in (null at a root canvas or outside any canvas).
  RectTransform* parentRect() const;
  // The root canvas this rectangle belongs to (null when none).
  Canvas* rootCanvas() const;

  // Geometry of a child placed in `parent`; also keeps the Transform in step.
  RectGeom ComputeGeom(const RectGeom& parent);
  // The graphic, group and masks on this object.
  const UiParts& parts();

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnTransformParentChanged() override;

 private:
  struct Shape {
    Vector2 anchorMin, anchorMax, pivot, sizeDelta;
    bool operator==(const Shape&) const = default;
  };
  Shape shape() const { return {anchorMin_, anchorMax_, pivot_, sizeDelta_}; }
  // Marks the layout when the shape differs from `before`.
  void Reshaped(const Shape& before);
  void PullTransform();
  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  Vector2 anchoredPosition_;
  Vector3 pushed_;  // the local position last written to the Transform
  bool synced_ = false;
  // Copies start with an empty cache: the cached parts belong to the original object.
  struct PartsCache {
    UiParts p;
    PartsCache() = default;
    PartsCache(const PartsCache&) {}
    PartsCache& operator=(const PartsCache&) { return *this; }
  };
  PartsCache parts_;
};

}  // namespace ragshot::rt
