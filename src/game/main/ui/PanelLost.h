#pragma once

#include <memory>
#include <string>

#include "game/main/ui/Panel.h"

namespace ragshot {
class GameSettings;
namespace main::level {
class LevelsData;
}
namespace rt {
class Button;
class Text;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

class MainCanvasManager;

// The lost screen: replay the level, or skip it by watching a video.
class PanelLost : public Panel {
 public:
  void Awake() override;
  void OnDestroy() override;
  // Also says why the level was lost.
  void Show() override;

  void Replay();
  void SkipLevel();
  // The video's reward: the level counts as won and the next one loads.
  void OnRewardedSkipLevel();

  MainCanvasManager* _mainCanvasManager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  std::shared_ptr<GameSettings> _gameSettings;
  rt::Button* _replayButton = nullptr;
  rt::Button* _skipLevel = nullptr;
  rt::Text* _reasonText = nullptr;  // the cause, or `_fallbackText` when none was recorded
  std::string _fallbackText = "Don't give up!";

 private:
  rt::Routine ReplayRoutine();
  rt::Routine SkipVideoRoutine();
  void SetButtonsEnabled(bool enabled);
  bool skipped_ = false;
};

}  // namespace ragshot::main::ui
