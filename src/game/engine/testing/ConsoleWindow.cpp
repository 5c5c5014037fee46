#include "game/engine/testing/ConsoleWindow.h"

#include "game/engine/testing/LunarVariables.h"
#include "game/main/ui/MainCanvasManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/render/DevConsole.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::engine::testing {

void ConsoleWindow::OnEnable() {
  rt::DevConsole::AddAction(kTestingCanvasAction, [this] { OpenTestingCanvas(); });
  rt::DevConsole::AddAction(kMediationDebuggerAction, [this] { OpenMediationDebugger(); });
}

void ConsoleWindow::OnDisable() {
  rt::DevConsole::RemoveAction(kTestingCanvasAction);
  rt::DevConsole::RemoveAction(kMediationDebuggerAction);
  // Going with its scene while a tool is open: the next scene's console shows the window.
  if (_steppedAside) rt::DevConsole::SetVisible(true);
  _steppedAside = _waitForDebugger = false;
}

void ConsoleWindow::Update() {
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
