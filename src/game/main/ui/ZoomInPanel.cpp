#include "game/main/ui/ZoomInPanel.h"

#include "game/main/ui/MainCanvasManager.h"
#include "runtime/ui/Button.h"

namespace ragshot::main::ui {

void ZoomInPanel::Start() {
  if (_cancelButton)
    _cancelButton->onClick.Subscribe(this, [this] {
      if (_manager) _manager->CancelZoom();
    });
  if (_replayButton)
    _replayButton->onClick.Subscribe(this, [this] {
      if (_manager) _manager->ReloadScene();
    });
}

}  // namespace ragshot::main::ui
