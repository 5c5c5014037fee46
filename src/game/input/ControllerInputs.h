#pragma once

#include "game/input/MouseStatue.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class GraphicRaycaster;
}

namespace ragshot::input {

// The global input switch and the primary pointer's state. Every query answers false while
// the switch is off.
class ControllerInputs {
 public:
  static inline bool s_EnableInputs = false;
  // The default UI ray caster, used wherever none is given.
  static inline rt::Ref<rt::GraphicRaycaster> s_GraphicRaycaster;

  static void Initialize(rt::GraphicRaycaster* defaultGraphicRaycaster, bool enableInputs);

  // Screen pixels, origin bottom-left, z = 0; (0, 0, 0) with no touch.
  static rt::Vector3 mousePosition();
  static MouseStatue GetMouseState();
  // Down, held or up this frame.
  static bool OnMouse();
  static bool OnMouse(MouseStatue statue);
  // As OnMouse(), and, unless passThroughUI, the pointer is not over UI.
  static bool OnMouse(bool passThroughUI, rt::GraphicRaycaster* graphicRaycaster);
  // As OnMouse(statue); only a press (Down) is refused over UI unless passThroughUI.
  static bool OnMouse(MouseStatue statue, bool passThroughUI,
                      rt::GraphicRaycaster* graphicRaycaster);
  // At least one UI element lies under the pointer.
  static bool IsRaycastedUI(rt::GraphicRaycaster* graphicRaycaster);

 private:
  // The given caster, else the default; throws rt::ArgumentNullException when both are absent.
  static rt::GraphicRaycaster* Resolve(rt::GraphicRaycaster* graphicRaycaster);
};

}  // namespace ragshot::input
