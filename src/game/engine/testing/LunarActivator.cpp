#include "game/engine/testing/LunarActivator.h"

#include "runtime/core/Log.h"
#include "runtime/render/DevConsole.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"

namespace ragshot::main {

void LunarActivator::Awake() {
  rt::Button* buttons[3] = {m_Button1, m_Button2, m_Button3};
  for (int i = 0; i < 3; ++i) {
    if (!buttons[i]) continue;
    int step = 3 - i;
    // Owned by this component: a tap after it is gone does nothing.
    buttons[i]->onClick.Subscribe(this, [this, step] { OnClick(step); });
  }
  // Activated in an earlier scene: the tools carry on here.
  if (isActivated) Spawn();
}

void LunarActivator::OnClick(int step) {
  // At 0 the gesture is complete, so further taps cannot activate it twice.
  if (m_TotalSteps == 0 || step != m_TotalSteps) return;
  if (++m_ClicksOnStep < kTapsPerButton) return;
  m_ClicksOnStep = 0;
  if (--m_TotalSteps == 0) Activate();
}

void LunarActivator::Activate() {
  Spawn();
  isActivated = true;
  rt::DevConsole::SetVisible(true);
  rt::Log::Info("Developer console activated");
}

void LunarActivator::Spawn() {
  if (m_DebugerPrefab && !_console)
    _console = rt::Ref<rt::GameObject>(rt::Instantiate(m_DebugerPrefab));
  if (m_Variables && !_variables)
    _variables = rt::Ref<rt::GameObject>(rt::Instantiate(m_Variables));
}

}  // namespace ragshot::main
