/*
 * Four listener lists hang off one shared press state, and Initialize must run before Update
 * accepts a press. Within one press the order is begin-drag, drag steps, end-drag, or else at most
 * one click. Each signal carries a copy of the press data, so a listener cannot alter what the
 * next one receives.
 */
#pragma once

#include <cstdint>

#include "game/core/GameEvent.h"
#include "game/input/IBeginDrag.h"
#include "game/input/IClick.h"
#include "game/input/IDrag.h"
#include "game/input/IEndDrag.h"
#include "game/input/InputInfo.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class GraphicRaycaster;
}

namespace ragshot::input {

// Turns the pointer into click, begin-drag, drag and end-drag signals, once a frame.
// State and listener lists are process-wide; each scene's InputSystem re-initialises them.
class InputEvents {
 public:
  static void Initialize(rt::GraphicRaycaster* graphicRaycaster, bool passThroughUI,
                         float smoothDrag);
  static void Update();

  static void SubscribeClick(IClick* listener) { _click.Subscribe(listener); }
  static void UnsubscribeClick(IClick* listener) { _click.Unsubscribe(listener); }
  static void SubscribeBegineDrag(IBeginDrag* listener) { _beginDrag.Subscribe(listener); }
  static void UnsubscribeBegineDrag(IBeginDrag* listener) { _beginDrag.Unsubscribe(listener); }
  static void SubscribeDrag(IDrag* listener) { _drag.Subscribe(listener); }
  static void UnsubscribeDrag(IDrag* listener) { _drag.Unsubscribe(listener); }
  static void SubscribeEndDrag(IEndDrag* listener) { _endDrag.Subscribe(listener); }
  static void UnsubscribeEndDrag(IEndDrag* listener) { _endDrag.Unsubscribe(listener); }

  // A click was raised in this frame.
  static bool isClicked();
  // Still false inside OnBeginDrag, and still true inside OnEndDrag, because the flag changes
  // after those listeners have run.
  static bool isDragging() { return s_IsDragging; }

  // The Invoke methods only notify: calling one directly leaves the click and drag flags as they
  // are.
  static void InvokeClick(InputInfo info);
  static void InvokeBeginDrag(InputInfo info);
  static void InvokeDrag(InputInfo info);
  static void InvokeEndDrag(InputInfo info);

 private:
  static void PressBegin();
  static void Hold();
  static void Release();

  static inline events::GameEvent<IClick> _click;
  static inline events::GameEvent<IBeginDrag> _beginDrag;
  static inline events::GameEvent<IDrag> _drag;
  static inline events::GameEvent<IEndDrag> _endDrag;
  static inline bool s_PassThroughUI = true;
  // A step must be strictly longer than this, so at 0 a resting pointer raises no drag.
  static inline float s_SmoothDrag = 0;
  static inline rt::Ref<rt::GraphicRaycaster> s_GraphicRaycaster;
  static inline bool s_IsClicked = false;
  // Compared with the current frame number, which turns isClicked false in the next frame even if
  // Update does not reach its reset.
  static inline int64_t s_ClickedFrame = -1;
  static inline bool s_IsDragging = false;
  static inline InputInfo s_DragingData;
  // Set while an accepted press is held; a release without it is ignored.
  static inline bool s_IsClickedDown = false;
  static inline bool s_IsInited = false;
};

}  // namespace ragshot::input
