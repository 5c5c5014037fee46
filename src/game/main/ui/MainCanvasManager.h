#pragma once

#include <memory>
#include <vector>

#include "game/core/GameCanvas.h"
#include "game/core/LiveHandle.h"
#include "game/engine/LevelStatues.h"
#include "game/main/ui/Panel.h"
#include "game/main/ui/ScreenLinks.h"
#include "runtime/core/Object.h"

namespace ragshot {
class GameManager;
class GameSettings;
namespace character {
class Dummy;
}
namespace engine {
class AudioPlay;
}
namespace main::level {
class LevelsData;
}
namespace metagame {
class MissionsPanel;
}
namespace rt {
class GameObject;
class Text;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

// The level scene's screen: starts the level, switches between the normal and aiming views as
// the player zooms, and opens the win or lost screen a little after the level ends.
class MainCanvasManager : public core::ui::GameCanvas,
                          public engine::ILevelCompleted,
                          public engine::ILevelFailed {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  void LevelCompleted() override;
  void LevelFailed() override;
  // Loads the current environment's scene again; the saved progress picks the level.
  void ReloadScene();
  void CancelZoom();

  std::shared_ptr<GameSettings> _gameSettings;
  GameManager* _gameManager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  Panel* _zoomOutPanel = nullptr;
  Panel* _zoomInPanel = nullptr;
  Panel* _winPanel = nullptr;
  Panel* _lostPanel = nullptr;
  Panel* _healthBar = nullptr;
  core::LiveHandle<IMarketViewPanel> _marketPanel;
  metagame::MissionsPanel* _missionsPanel = nullptr;
  float _timeAndShowWinLosePanel = 2.0f;
  rt::Text* _textLevel = nullptr;
  engine::AudioPlay* _loseAudio = nullptr;  // the sting when the level is lost
  std::vector<rt::Ref<rt::GameObject>> _hideFirstLevel;

 private:
  void OnZoomStatue(bool isZoomIn);
  void EndZoomOut(character::Dummy* enemy);
  rt::Routine WaitAndShowWin();
  rt::Routine WaitAndShowLost();
  void SetTitle(const char* text);

  bool subscribed_ = false;
  int zoomSubscription_ = 0;
  int hitSubscription_ = 0;
};

}  // namespace ragshot::main::ui
