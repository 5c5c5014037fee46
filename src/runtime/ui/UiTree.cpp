/*
 * A depth-first walk passes a UiNodeState down by value, so each object refines its own copy and
 * siblings cannot affect one another. Geometry, group settings and the clip are settled in that
 * order around the visitor call, and the visitor's result decides whether the children are walked.
 */
#include "runtime/ui/UiTree.h"

#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Mask.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::rt {

namespace {

void Visit(GameObject* go, const UiNodeState* parent, Canvas* canvas,
           const UiTree::Visitor& visit) {
  if (!go->activeInHierarchy()) return;
  RectTransform* rt = go->GetComponent<RectTransform>();
  if (!rt) return;  // plain objects under a canvas are not UI, nor is what hangs below them
  const UiParts& parts = rt->parts();
  Graphic* graphic = parts.graphic.get();
  if (graphic && !graphic->enabled()) graphic = nullptr;
  CanvasGroup* group = parts.group.get();
  if (group && !group->enabled()) group = nullptr;
  Mask* m = parts.mask.get();
  RectMask2D* rm = parts.rectMask.get();
  bool mask = (m && m->enabled()) || (rm && rm->enabled());
  // Only an enabled Mask can hide its own graphic; a RectMask2D alone leaves it drawn.
  bool showMask = !(m && m->enabled()) || m->showMaskGraphic();
  UiNodeState s;
  if (parent) {
    s = *parent;
    s.geom = rt->ComputeGeom(parent->geom);
  } else {
    // The starting canvas has no parent state, so a nested canvas walked by itself begins with
    // full alpha and no clip from above.
    s.geom = canvas->isRootCanvas() ? canvas->RootGeom() : rt->geometry();
  }
  if (group) {
    // Under a parent alpha of 0.5, a group of 0.4 gives 0.2, or 0.4 when it ignores its parents.
    // The inherited clip applies either way.
    if (group->ignoreParentGroups()) {
      s.alpha = group->alpha();
      s.interactable = group->interactable();
      s.blocksRaycasts = group->blocksRaycasts();
    } else {
      s.alpha *= group->alpha();
      s.interactable = s.interactable && group->interactable();
      s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts();
    }
  }
  s.graphic = graphic;
  s.drawGraphic = showMask;
  // The visitor runs before this object's mask is applied, so a mask's own graphic is clipped by
  // its ancestors only.
  if (!visit(go, rt, s)) return;
  if (mask) {
    // The clip is an axis-aligned box, so a rotated mask clips to its bounding box.
    Rect bounds = s.geom.ScreenBounds();
    s.clip = s.clipped ? RectIntersect(s.clip, bounds) : bounds;
    s.clipped = true;
  }
  s.graphic = nullptr;
  s.drawGraphic = true;
  Transform* t = go->transform();
  for (size_t i = 0; i < t->children().size(); ++i)
    Visit(t->children()[i]->gameObject(), &s, canvas, visit);
}

}  // namespace

void UiTree::Walk(Canvas* canvas, const Visitor& visit) {
  if (!canvas || !IsLive(canvas)) return;
  // Visit returns at once for an object without a RectTransform, so the canvas must have one
  // first.
  if (!canvas->GetComponent<RectTransform>()) canvas->RootGeom();
  Visit(canvas->gameObject(), nullptr, canvas, visit);
}

}  // namespace ragshot::rt
