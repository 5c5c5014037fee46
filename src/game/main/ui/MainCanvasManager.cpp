/*
 * Drives the level scene's panels from game events. OnEnable subscribes to the level's end, to
 * zooming and to hits, and OnDisable undoes it; Start begins the level and sets up the first view,
 * the offers and the title. Zoom events then swap the two view panels. When the level ends, the
 * panels are cleared at once and a routine opens the win or lost panel after a delay.
 */
#include "game/main/ui/MainCanvasManager.h"

#include <exception>
#include <string>

#include "game/apps/EventsLogger.h"
#include "game/engine/AudioPlay.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelContainer.h"
#include "game/main/level/LevelEndReason.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/FxStyle.h"
#include "game/main/ui/ScreenFx.h"
#include "game/metagame/MissionsPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

using level::LevelsManager;
using level::LevelType;

namespace {
bool IsBonusLevel() { return LevelsManager::IsBonusLevel(LevelsManager::gameLevel.levelSettings); }
}  // namespace

void MainCanvasManager::OnEnable() {
  engine::LevelStatueCompleted::Subscribe(this);
  engine::LevelStatueFailed::Subscribe(this);
  subscribed_ = true;
  zoomSubscription_ =
      MainGameplayDelegats::onZoom.Subscribe(this, [this](bool zoomIn) { OnZoomStatue(zoomIn); });
  hitSubscription_ = EnemyCounter::onHitTarget().Subscribe(
      this, [this](character::Dummy* enemy) { EndZoomOut(enemy); });
}

void MainCanvasManager::OnDisable() {
  if (subscribed_) {
    engine::LevelStatueCompleted::Unsubscribe(this);
    engine::LevelStatueFailed::Unsubscribe(this);
    subscribed_ = false;
  }
  // These two are undone by the ids that Subscribe returned, unlike the level-end events, which go
  // by object.
  MainGameplayDelegats::onZoom.Unsubscribe(zoomSubscription_);
  EnemyCounter::onHitTarget().Unsubscribe(hitSubscription_);
}

void MainCanvasManager::Start() {
  // Forgets the cause of an earlier loss, since LevelFailed and the lost panel both read it.
  level::LevelEndReason::Clear();
  if (_gameManager) _gameManager->MakeStarted();
  if (_zoomOutPanel) SwitchPanel(_zoomOutPanel);
  const int playerLevel = _levelsData ? _levelsData->playerLevel() : 0;
  if (IMarketViewPanel* market = _marketPanel.get())
    if (playerLevel % 5 == 0 && market->IsAbleToBuyProduct()) market->Show();
  if (_missionsPanel && _missionsPanel->isHasClaim() && playerLevel == 7) _missionsPanel->Show();
  if (IsBonusLevel())
    SetTitle("BONUS LEVEL");
  else
    SetTitle(("LEVEL " + std::to_string(playerLevel)).c_str());
  if (playerLevel == 1) {
    for (const rt::Ref<rt::GameObject>& go : _hideFirstLevel) {
      // A failed destroy is logged and passed over, so the remaining objects are still removed.
      try {
        rt::Destroy(go.get());
      } catch (const std::exception& e) {
        rt::Log::Warning(std::string("Destroy has an exeption: ") + e.what());
      }
    }
    _hideFirstLevel.clear();
  }
}

void MainCanvasManager::SetTitle(const char* text) {
  if (_textLevel) _textLevel->SetText(text);
}

void MainCanvasManager::OnZoomStatue(bool isZoomIn) {
  // Zooms that arrive after play has ended or the last enemy has fallen are ignored; they would
  // bring a view panel back onto a screen meant to be clear.
  if (!GameManager::isPlaying() || EnemyCounter::enemyAlive() <= 0) return;
  if (!isZoomIn) {
    if (_zoomOutPanel) SwitchPanel(_zoomOutPanel);
    return;
  }
  if (_zoomInPanel) SwitchPanel(_zoomInPanel);
  if (_healthBar && !_healthBar->activeSelf()) ShowPanel(_healthBar);
}

void MainCanvasManager::EndZoomOut(character::Dummy* /*enemy*/) {
  // Runs on each hit but acts only when no enemy is left. OnZoomStatue ignores zooms from then on,
  // so the panel stays hidden.
  if (EnemyCounter::enemyAlive() == 0 && _zoomOutPanel) HidePanel(_zoomOutPanel);
}

void MainCanvasManager::LevelCompleted() {
  ClearAllPanels();
  StartRoutine(WaitAndShowWin());
}

rt::Routine MainCanvasManager::WaitAndShowWin() {
  co_await rt::WaitForSeconds(_timeAndShowWinLosePanel);
  if (IsBonusLevel()) SetTitle("INDEPENDENCY DAY");
  if (_winPanel) SwitchPanel(_winPanel);
}

void MainCanvasManager::LevelFailed() {
  rt::Log::Info("LevelFailed start show");
  if (_loseAudio) _loseAudio->Play();
  // Only a hit hostage flashes the screen, and it does so right away, while the lost panel still
  // waits out its delay. The shared danger colour is copied so that its alpha can be changed for
  // this flash alone.
  if (level::LevelEndReason::cause() == level::LevelEndReason::Cause::HostageHit)
    if (ScreenFx* screen = ScreenFx::Current()) {
      rt::Color red = fx::kDanger;
      red.a = fx::kHostageFlashAlpha;
      screen->Flash(red, fx::kHostageFlashSeconds);
    }
  ClearAllPanels();
  StartRoutine(WaitAndShowLost());
}

rt::Routine MainCanvasManager::WaitAndShowLost() {
  rt::Log::Info("WaitAndShowLost1");
  co_await rt::WaitForSeconds(_timeAndShowWinLosePanel);
  rt::Log::Info("WaitAndShowLost2");
  if (_lostPanel) SwitchPanel(_lostPanel);
}

void MainCanvasManager::ReloadScene() {
  if (!_gameSettings) {
    rt::Log::Error("MainCanvasManager: no game settings, so the scene cannot be reloaded");
    return;
  }
  GameScenes::LoadScene(_gameSettings->environmenet().sceneName, false);
}

void MainCanvasManager::CancelZoom() {
  apps::EventsLogger::CustomEvent("CancelZoom", 1);
  // With no level loaded there is no zoom to cancel, and only the event is logged.
  if (level::Level* current = LevelsManager::gameLevel.level.get()) current->CameraZoomCancel();
}

}  // namespace ragshot::main::ui
