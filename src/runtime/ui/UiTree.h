#pragma once

#include <functional>

#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

// What one UI object inherits from the objects above it while a canvas is walked.
struct UiNodeState {
  RectGeom geom;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool clipped = false;
  Rect clip;                   // screen pixels, when clipped
  Graphic* graphic = nullptr;  // enabled graphic of the object, if any
  bool drawGraphic = true;     // false for a mask that hides its own graphic
};

// Walks a canvas's active objects in draw order (parents before children, siblings in order),
// computing every rectangle on screen once. The visitor returns false to skip the children.
class UiTree {
 public:
  using Visitor = std::function<bool(GameObject*, RectTransform*, const UiNodeState&)>;
  static void Walk(Canvas* canvas, const Visitor& visit);
};

}  // namespace ragshot::rt
