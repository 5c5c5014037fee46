#pragma once

#include <vector>

#include "runtime/scene/Component.h"
#include "runtime/ui/EventInterfaces.h"

namespace ragshot::rt {

// Routes the primary pointer (mouse button 0 / first touch) to UI objects: press on the
// topmost element under the pointer, click when the release lands on the same element, drags
// once the pointer has moved `pixelDragThreshold`, enter/exit while it is held (a finger has
// no hover). One per scene; the
// UI system runs it every frame.
class EventSystem : public Clonable<EventSystem> {
 public:
  static EventSystem* current();

  int pixelDragThreshold() const { return dragThreshold_; }
  void SetPixelDragThreshold(int px) { dragThreshold_ = px < 0 ? 0 : px; }

  // True when the pointer is over a UI raycast target.
  bool IsPointerOverGameObject();
  // Every UI hit at a screen point over all canvases, topmost first.
  void RaycastAll(Vector2 screenPoint, std::vector<RaycastResult>& out);
  std::vector<RaycastResult> RaycastAll(Vector2 screenPoint);
  // The object currently pressed, or null.
  GameObject* pressedObject() const { return data_.pointerPress.get(); }

  // One frame of pointer routing (called by the UI system).
  void Process();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void UpdateHover(GameObject* over);
  void Release(GameObject* over);
  int dragThreshold_ = 10;
  PointerEventData data_;
  bool pressed_ = false;
  std::vector<Ref<GameObject>> hovered_;
  std::vector<RaycastResult> hits_;
};

}  // namespace ragshot::rt
