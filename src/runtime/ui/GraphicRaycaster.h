#pragma once

#include <vector>

#include "runtime/core/Vector2.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/EventInterfaces.h"

namespace ragshot::rt {

class Canvas;

// Finds the UI graphics of its canvas under a screen point.
class GraphicRaycaster : public Clonable<GraphicRaycaster> {
 public:
  // Every active raycast-target graphic under the point (pixels, bottom-left), topmost first.
  // Graphics under a CanvasGroup that does not block ray casts, or outside a mask, are missed.
  std::vector<RaycastResult> Raycast(Vector2 screenPoint);
  void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& out);
  Canvas* canvas() const;

  void OnEnable() override;
  void OnDisable() override;
  // The enabled ray casters, for the event system.
  static const std::vector<GraphicRaycaster*>& all();
};

}  // namespace ragshot::rt
