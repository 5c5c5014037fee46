#pragma once

#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::engine::testing {

// The developer console object the activation makes: it puts the developer actions on the
// console window ("Testing Canvas", "Mediation Debugger") while it lives. A tool it opens
// covers the screen, so the window steps aside until that tool is closed. The window opens
// below the level's top buttons (restart, level strip), so they stay in reach while it is up.
class ConsoleWindow : public rt::Component {
 public:
  static constexpr const char* kTestingCanvasAction = "Testing Canvas";
  static constexpr const char* kMediationDebuggerAction = "Mediation Debugger";

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Opens the testing canvas over the main canvas; one at a time.
  void OpenTestingCanvas();
  void OpenMediationDebugger();

  // The testing canvas template.
  rt::Prefab _testingCanvas;

 private:
  void StepAside();
  void KeepHudClear();
  rt::Ref<rt::GameObject> _openCanvas;
  bool _steppedAside = false;
  bool _waitForDebugger = false;
};

}  // namespace ragshot::engine::testing
