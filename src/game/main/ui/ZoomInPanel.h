#pragma once

#include <memory>

#include "game/main/ui/Panel.h"

namespace ragshot {
namespace main::level {
class LevelsData;
}
namespace rt {
class Button;
}
}  // namespace ragshot

namespace ragshot::main::ui {

class MainCanvasManager;

// The aiming view: the aim mark, a cancel button and a replay button.
class ZoomInPanel : public Panel {
 public:
  void Start() override;

  MainCanvasManager* _manager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  rt::Button* _cancelButton = nullptr;
  rt::Button* _replayButton = nullptr;
};

}  // namespace ragshot::main::ui
