#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Button;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot::main {

// The hidden gesture that brings up the developer console: three invisible buttons tapped in
// order, each kTapsPerButton times. Taps on a button out of turn are ignored.
class LunarActivator : public rt::Component {
 public:
  static constexpr int kTapsPerButton = 3;
  static inline bool isActivated = false;

  void Awake() override;

  void OnClickButton1() { OnClick(3); }
  void OnClickButton2() { OnClick(2); }
  void OnClickButton3() { OnClick(1); }

  int totalSteps() const { return m_TotalSteps; }
  int clicksOnStep() const { return m_ClicksOnStep; }

  // Templates instantiated on activation; either may be empty.
  const rt::GameObject* m_DebugerPrefab = nullptr;
  const rt::GameObject* m_Variables = nullptr;
  rt::Button* m_Button1 = nullptr;
  rt::Button* m_Button2 = nullptr;
  rt::Button* m_Button3 = nullptr;

 private:
  void OnClick(int step);
  void Activate();

  int m_TotalSteps = 3;
  int m_ClicksOnStep = 0;
};

}  // namespace ragshot::main
