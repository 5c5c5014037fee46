#include "game/core/GameCanvas.h"

#include <utility>

#include "runtime/core/Exceptions.h"

namespace ragshot::core::ui {

namespace {
LiveHandle<IPanel> Require(IPanel* panel) {
  LiveHandle<IPanel> handle(panel);
  if (!handle) throw rt::MissingReferenceException("The panel has a null value!");
  return handle;
}
}  // namespace

void GameCanvas::ShowPanel(IPanel* panel) {
  auto handle = Require(panel);
  panel->Show();
  _panels.push_back(std::move(handle));
}

void GameCanvas::HidePanel(IPanel* panel) {
  auto handle = Require(panel);
  panel->Hide();
  _panels.push_back(std::move(handle));
}

void GameCanvas::SwitchPanel(IPanel* switchToPanel) {
  auto handle = Require(switchToPanel);  // before anything is hidden
  if (IPanel* current = activatePanel.get()) HidePanel(current);
  activatePanel = handle;
  ShowPanel(switchToPanel);
}

void GameCanvas::ClearAllPanels() {
  // A panel's Hide() may show others through this canvas; those are cleared too.
  for (size_t i = 0; i < _panels.size(); ++i)
    if (IPanel* panel = _panels[i].get()) panel->Hide();
  _panels.clear();
}

}  // namespace ragshot::core::ui
