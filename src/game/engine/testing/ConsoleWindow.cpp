#include "game/engine/testing/ConsoleWindow.h"

#include <algorithm>
#include <cmath>

#include "game/engine/testing/LunarVariables.h"
#include "game/main/ui/LevelsProgress.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/DevConsole.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::engine::testing {

namespace {
// Between the lowest of the top buttons and the window, in pixels.
constexpr float kGapBelowHud = 8;

// The lowest screen edge of a HUD piece and everything in it (pixels from the top), hidden
// ones included, so the window does not jump as buttons hide while aiming.
float LowestEdge(rt::Component* piece) {
  float lowest = -1;
  if (!piece) return lowest;
  const float h = static_cast<float>(rt::Input::screenHeight());
  for (rt::RectTransform* r : piece->GetComponentsInChildren<rt::RectTransform>(true))
    for (const rt::Vector3& corner : r->GetWorldCorners()) lowest = std::max(lowest, h - corner.y);
  return lowest;
}

// Pixels from the top of the screen to the bottom of the level's top buttons (restart, level
// strip); negative when this scene has none.
float HudBottom() {
  float bottom = -1;
  if (auto* normal = rt::FindObjectOfType<main::ui::ZoomOutPanel>(true))
    bottom = std::max(bottom, LowestEdge(normal->_replayButton));
  bottom = std::max(bottom, LowestEdge(rt::FindObjectOfType<main::ui::LevelsProgress>(true)));
  return bottom;
}
}  // namespace

void ConsoleWindow::KeepHudClear() {
  const float bottom = HudBottom();
  rt::DevConsole::SetWindowTop(bottom < 0 ? -1 : std::round(bottom + kGapBelowHud));
}

void ConsoleWindow::OnEnable() {
  rt::DevConsole::AddAction(kTestingCanvasAction, [this] { OpenTestingCanvas(); });
  rt::DevConsole::AddAction(kMediationDebuggerAction, [this] { OpenMediationDebugger(); });
}

void ConsoleWindow::OnDisable() {
  rt::DevConsole::RemoveAction(kTestingCanvasAction);
  rt::DevConsole::RemoveAction(kMediationDebuggerAction);
  // Going with its scene while a tool is open: the next scene's console shows the window.
  if (_steppedAside) rt::DevConsole::SetVisible(true);
  rt::DevConsole::SetWindowTop(-1);
  _steppedAside = _waitForDebugger = false;
}

void ConsoleWindow::Update() {
  KeepHudClear();
  if (!_steppedAside) return;
  const bool toolOpen = _openCanvas || (_waitForDebugger &&
                                        rt::services::AdMediationSdk::IsMediationDebuggerShowing());
  if (toolOpen) return;
  _steppedAside = _waitForDebugger = false;
  rt::DevConsole::SetVisible(true);
}

void ConsoleWindow::StepAside() {
  if (rt::DevConsole::visible()) _steppedAside = true;
  rt::DevConsole::SetVisible(false);
}

void ConsoleWindow::OpenTestingCanvas() {
  if (_openCanvas || !_testingCanvas) return;
  // Inside the main canvas, so its panel stops taps from reaching the level under it.
  auto* canvas = rt::FindObjectOfType<main::ui::MainCanvasManager>();
  if (!canvas) {
    rt::Log::Error("Testing canvas: this scene has no main canvas to open it on");
    return;
  }
  _openCanvas = rt::Instantiate(_testingCanvas, canvas->transform());
  if (_openCanvas) StepAside();
}

void ConsoleWindow::OpenMediationDebugger() {
  auto* variables = rt::FindObjectOfType<::ragshot::testing::LunarVariables>();
  if (!variables) {
    rt::Log::Error("Mediation Debugger: no console variables object in this scene");
    return;
  }
  variables->ShowMediationDebugger();
  if (rt::services::AdMediationSdk::IsMediationDebuggerShowing()) {
    StepAside();
    _waitForDebugger = true;
  }
}

}  // namespace ragshot::engine::testing
