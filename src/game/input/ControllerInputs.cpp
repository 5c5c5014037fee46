/*
 * Answers pointer questions from mouse button 0, behind a global switch that silences the button
 * queries. The OnMouse overloads build on one another: the button is checked first, and UI under
 * the pointer is looked up only if that passes. The ray caster for the lookup comes from the
 * caller or from the default stored by Initialize.
 */
#include "game/input/ControllerInputs.h"

#include "game/physic/RaycastHits.h"
#include "runtime/core/Exceptions.h"
#include "runtime/input/Input.h"
#include "runtime/ui/GraphicRaycaster.h"

namespace ragshot::input {

using rt::Input;

void ControllerInputs::Initialize(rt::GraphicRaycaster* defaultGraphicRaycaster,
                                  bool enableInputs) {
  s_GraphicRaycaster = defaultGraphicRaycaster;
  s_EnableInputs = enableInputs;
}

rt::Vector3 ControllerInputs::mousePosition() { return Input::mousePosition(); }

MouseStatue ControllerInputs::GetMouseState() {
  if (!s_EnableInputs) return MouseStatue::Non;
  // The order sets the priority: a frame that reports both a press and a hold gives Down, not
  // Idle.
  if (Input::GetMouseButtonDown(0)) return MouseStatue::Down;
  if (Input::GetMouseButtonUp(0)) return MouseStatue::Up;
  if (Input::GetMouseButton(0)) return MouseStatue::Idle;
  return MouseStatue::Non;
}

bool ControllerInputs::OnMouse() {
  return s_EnableInputs &&
         (Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0));
}

bool ControllerInputs::OnMouse(MouseStatue statue) {
  if (!s_EnableInputs) return false;
  switch (statue) {
    case MouseStatue::Idle:
      return Input::GetMouseButton(0);
    case MouseStatue::Down:
      return Input::GetMouseButtonDown(0);
    case MouseStatue::Up:
      return Input::GetMouseButtonUp(0);
    case MouseStatue::Non:
      return false;
  }
  return false;
}

bool ControllerInputs::OnMouse(bool passThroughUI, rt::GraphicRaycaster* graphicRaycaster) {
  if (!OnMouse()) return false;
  // With passThroughUI set, no ray caster is resolved, so a missing one does not throw.
  return passThroughUI || !IsRaycastedUI(graphicRaycaster);
}

bool ControllerInputs::OnMouse(MouseStatue statue, bool passThroughUI,
                               rt::GraphicRaycaster* graphicRaycaster) {
  if (!OnMouse(statue)) return false;
  // Held and Up skip the UI test, so a drag begun off the UI can still continue and end over it.
  if (statue != MouseStatue::Down || passThroughUI) return true;
  return !IsRaycastedUI(graphicRaycaster);
}

bool ControllerInputs::IsRaycastedUI(rt::GraphicRaycaster* graphicRaycaster) {
  return !physic::RaycastHits::GetRaycastResults(Resolve(graphicRaycaster)).empty();
}

rt::GraphicRaycaster* ControllerInputs::Resolve(rt::GraphicRaycaster* graphicRaycaster) {
  // A caster that is given but no longer live falls back to the default just as null does.
  if (rt::IsLive(graphicRaycaster)) return graphicRaycaster;
  if (auto* d = s_GraphicRaycaster.get()) return d;
  throw rt::ArgumentNullException("Value cannot be null. (Parameter 'graphicRaycaster')");
}

}  // namespace ragshot::input
