#pragma once

#include <vector>

#include "game/core/IPanel.h"
#include "game/core/LiveHandle.h"
#include "runtime/scene/Component.h"

namespace ragshot::core::ui {

// Base of the screen canvas: shows and hides panels, keeps one active, and remembers every
// panel it touched so ClearAllPanels can hide them all.
class GameCanvas : public rt::Component {
 public:
  // The panel made active by the last SwitchPanel; null when none, or when it was destroyed.
  IPanel* GetActivatePanel() const { return activatePanel.get(); }
  void SetActivatePanel(IPanel* panel) { activatePanel = LiveHandle<IPanel>(panel); }

 protected:
  GameCanvas() = default;

  void ShowPanel(IPanel* panel);
  void HidePanel(IPanel* panel);
  // Hides the active panel (even when it is `switchToPanel`), then shows `switchToPanel`.
  void SwitchPanel(IPanel* switchToPanel);
  // Hides every live panel touched so far and forgets them; the active panel stays set.
  void ClearAllPanels();

  std::vector<LiveHandle<IPanel>> _panels;
  LiveHandle<IPanel> activatePanel;
};

}  // namespace ragshot::core::ui
