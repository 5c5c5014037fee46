/*
 * Collects the graphics under a point by walking the canvas tree and testing a node's clip, group
 * state, rectangle and own hit shape. Enabled casters register themselves in a static list, which
 * the event system reads.
 */
#include "runtime/ui/GraphicRaycaster.h"

#include <algorithm>

#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"
#include "runtime/ui/UiTree.h"

namespace ragshot::rt {

namespace {
std::vector<GraphicRaycaster*>& Registry() {
  static std::vector<GraphicRaycaster*> list;
  return list;
}
}  // namespace

const std::vector<GraphicRaycaster*>& GraphicRaycaster::all() { return Registry(); }

void GraphicRaycaster::OnEnable() {
  UiSystem::Ensure();
  Registry().push_back(this);
}

void GraphicRaycaster::OnDisable() { std::erase(Registry(), this); }

Canvas* GraphicRaycaster::canvas() const { return GetComponent<Canvas>(); }

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vector2 screenPoint) {
  std::vector<RaycastResult> out;
  Raycast(screenPoint, out);
  return out;
}

void GraphicRaycaster::Raycast(Vector2 p, std::vector<RaycastResult>& out) {
  Canvas* c = canvas();
  if (!c || !c->isActiveAndEnabled()) return;
  size_t first = out.size();
  int depth = 0;
  int order = c->rootCanvas()->sortingOrder();
  UiTree::Walk(c, [&](GameObject* go, RectTransform*, const UiNodeState& s) {
    // Points outside a mask cannot reach anything inside it.
    if (s.clipped && !RectContainsClosed(s.clip, p)) return false;
    // Returns true so the walk goes on to the children, whose own state decides.
    if (!s.blocksRaycasts) return true;
    if (Graphic* g = s.graphic) {
      // Counted before the target check, so graphics that take no ray casts still use up a depth.
      int d = depth++;
      if (!g->raycastTarget()) return true;
      Vector2 local;
      if (s.geom.ToLocal(p, local) && RectContainsClosed(s.geom.rect, local) && g->HitTest(local))
        out.push_back({g, go, d, order, p});
    }
    return true;
  });
  // Reverses only the hits added here; those of earlier casters in out keep their place.
  std::reverse(out.begin() + static_cast<std::ptrdiff_t>(first), out.end());
}

}  // namespace ragshot::rt
