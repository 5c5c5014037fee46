/*
 * Runs a small press state machine over the pointer: Update reads the mouse state and hands over
 * to PressBegin, Hold or Release, which raise the listener signals. The three share s_DragingData,
 * so a press must be recorded before Hold can measure movement or Release can report it. A press
 * ends either as a drag or as a click, not as both.
 */
#include "game/input/InputEvents.h"

#include "game/input/ControllerInputs.h"
#include "runtime/time/Time.h"
#include "runtime/ui/GraphicRaycaster.h"

namespace ragshot::input {

void InputEvents::Initialize(rt::GraphicRaycaster* graphicRaycaster, bool passThroughUI,
                             float smoothDrag) {
  // The listener lists are reset here, so listeners have to subscribe after this call.
  _click.CleanSubscribes();
  _beginDrag.CleanSubscribes();
  _drag.CleanSubscribes();
  _endDrag.CleanSubscribes();
  s_PassThroughUI = passThroughUI;
  s_SmoothDrag = smoothDrag;
  s_GraphicRaycaster = graphicRaycaster;
  s_IsClickedDown = false;
  s_IsClicked = false;
  s_IsDragging = false;
  s_DragingData = InputInfo{};
  s_IsInited = true;
}

bool InputEvents::isClicked() {
  // Only the frame of the click: a click must not linger once input is switched off.
  return s_IsClicked && s_ClickedFrame == rt::Time::frameCount();
}

void InputEvents::Update() {
  if (s_IsInited && ControllerInputs::s_EnableInputs) {
    s_IsClicked = false;
    if (ControllerInputs::OnMouse(MouseStatue::Down, s_PassThroughUI, nullptr)) {
      s_IsClickedDown = true;
      PressBegin();
      return;
    }
    if (s_IsClickedDown && ControllerInputs::OnMouse(MouseStatue::Up)) {
      s_IsClickedDown = false;
      Release();
      return;
    }
    if (s_IsClickedDown && ControllerInputs::OnMouse(MouseStatue::Idle)) Hold();
    return;
  }
  // When inputs are switched off in the middle of a press, its release is still looked for, so a
  // drag already begun can end.
  if (s_IsClickedDown && ControllerInputs::OnMouse(MouseStatue::Up)) {
    s_IsClickedDown = false;
    Release();
  }
}

void InputEvents::PressBegin() {
  rt::Vector3 p = ControllerInputs::mousePosition();
  s_DragingData.initPoint = p;
  s_DragingData.lastPosition = p;
  s_IsDragging = false;
}

void InputEvents::Hold() {
  rt::Vector3 p = ControllerInputs::mousePosition();
  // Distance is taken from the last reported step, not the last frame, so slow motion adds up:
  // with a threshold of 10, two moves of 6 in one direction raise nothing at 6 and a drag at 12.
  if (!(rt::Vector3::Distance(s_DragingData.lastPosition, p) > s_SmoothDrag)) return;
  if (!s_IsDragging) {
    InvokeBeginDrag(s_DragingData);
    s_IsDragging = true;
  }
  InvokeDrag(s_DragingData);
  // Moved on only after the listeners ran: lastDaltaDrag subtracts this value from the live
  // pointer and would give zero if it were updated first.
  s_DragingData.lastPosition = p;
}

void InputEvents::Release() {
  if (s_IsDragging) {
    InvokeEndDrag(s_DragingData);
  } else if (!ControllerInputs::IsRaycastedUI(s_GraphicRaycaster.get())) {
    // Set before the listeners run, so isClicked is already true inside OnClick.
    s_IsClicked = true;
    s_ClickedFrame = rt::Time::frameCount();
    InvokeClick(s_DragingData);
  }
  s_IsDragging = false;
}

void InputEvents::InvokeClick(InputInfo info) {
  _click.Invoke([&](IClick* l) { l->OnClick(info); });
}
void InputEvents::InvokeBeginDrag(InputInfo info) {
  _beginDrag.Invoke([&](IBeginDrag* l) { l->OnBeginDrag(info); });
}
void InputEvents::InvokeDrag(InputInfo info) {
  _drag.Invoke([&](IDrag* l) { l->OnDrag(info); });
}
void InputEvents::InvokeEndDrag(InputInfo info) {
  _endDrag.Invoke([&](IEndDrag* l) { l->OnEndDrag(info); });
}

}  // namespace ragshot::input
