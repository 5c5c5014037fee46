#pragma once

#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::rt {
class Button;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot::main {

// The hidden gesture that brings up the developer console: three invisible buttons tapped in
// order, each kTapsPerButton times. Taps on a button out of turn are ignored. Once activated,
// the console and its overlay come back in every later scene, and completing the gesture there
// again reopens a console window that was closed.
class LunarActivator : public rt::Component {
 public:
  // Five taps on each of three corners: a player never gets there by chance.
  static constexpr int kTapsPerButton = 5;
  static inline bool isActivated = false;

  void Awake() override;

  void OnClickButton1() { OnClick(3); }
  void OnClickButton2() { OnClick(2); }
  void OnClickButton3() { OnClick(1); }

  int totalSteps() const { return m_TotalSteps; }
  int clicksOnStep() const { return m_ClicksOnStep; }

  // Templates instantiated on activation; either may be empty.
  rt::Prefab m_DebugerPrefab;
  rt::Prefab m_Variables;
  rt::Button* m_Button1 = nullptr;
  rt::Button* m_Button2 = nullptr;
  rt::Button* m_Button3 = nullptr;

 private:
  void OnClick(int step);
  void Activate();
  // Makes the console and variables objects of this scene unless they are there.
  void Spawn();

  int m_TotalSteps = 3;
  int m_ClicksOnStep = 0;
  rt::Ref<rt::GameObject> _console, _variables;
};

}  // namespace ragshot::main
