/*
 * Offers two ways out of a lost level. Replay may show an interstitial, waits for it to close and
 * reloads the scene; SkipLevel starts a rewarded video whose reward records a win before the
 * reload. Both disable the buttons meanwhile, and skipped_ tells the waiting routine whether the
 * reward has already come.
 */
#include "game/main/ui/PanelLost.h"

#include <cmath>

#include "game/apps/ADSManager.h"
#include "game/apps/FullScreenAd.h"
#include "game/apps/ProgressEvents.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelEndReason.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/MainCanvasManager.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

namespace {
constexpr float kReplayReloadDelay = 0.1f;
}

void PanelLost::Awake() {
  if (_replayButton) _replayButton->onClick.Subscribe(this, [this] { Replay(); });
  if (_skipLevel) _skipLevel->onClick.Subscribe(this, [this] { SkipLevel(); });
}

void PanelLost::Show() {
  Panel::Show();
  if (!_reasonText) return;
  const char* reason = level::LevelEndReason::Text(level::LevelEndReason::cause());
  // An empty reason, seen by its first character being the terminator, gives way to the fallback
  // text.
  _reasonText->SetText(*reason ? std::string(reason) : _fallbackText);
}

void PanelLost::OnDestroy() {
  // Drops the reward callback that SkipLevel may have left waiting, as it is bound to this panel.
  apps::ADSManager::UnsubscribeOnRewarded(rt::Action::Bind(this, &PanelLost::OnRewardedSkipLevel));
}

void PanelLost::SetButtonsEnabled(bool enabled) {
  if (_replayButton) _replayButton->SetInteractable(enabled);
  if (_skipLevel) _skipLevel->SetInteractable(enabled);
}

void PanelLost::Replay() {
  SetButtonsEnabled(false);
  if (level::LevelsManager::allowADSOnLevel) apps::ADSManager::AutoShowInterstitial("OnFailed");
  StartRoutine(ReplayRoutine());
}

rt::Routine PanelLost::ReplayRoutine() {
  // Falls straight through when no advert is showing, so a replay without one waits only the short
  // delay.
  co_await rt::WaitWhile(&apps::FullScreenAd::isShowing);
  co_await rt::WaitForSeconds(kReplayReloadDelay);
  if (_mainCanvasManager) _mainCanvasManager->ReloadScene();
}

void PanelLost::SkipLevel() {
  // When no video starts, the method leaves here and both buttons stay usable.
  if (!apps::ADSManager::ShowRewardedVideo("SkipLevel",
                                           rt::Action::Bind(this, &PanelLost::OnRewardedSkipLevel)))
    return;
  // No way out while the video runs: a replay then would lose the skip it pays for.
  SetButtonsEnabled(false);
  StartRoutine(SkipVideoRoutine());
}

rt::Routine PanelLost::SkipVideoRoutine() {
  co_await rt::WaitWhile(&apps::FullScreenAd::isShowing);
  // Closed before the reward: the screen is usable again.
  if (!skipped_) SetButtonsEnabled(true);
}

void PanelLost::OnRewardedSkipLevel() {
  // A second reward (two videos started before the first paid) must not skip two levels.
  if (skipped_ || !_levelsData) return;
  skipped_ = true;
  input::ControllerInputs::s_EnableInputs = false;
  // Read before OnWin records the win, so the events carry the number of the level being skipped.
  const int playerLevel = _levelsData->playerLevel();
  apps::ProgressEvents::OnLevelCompleted(playerLevel);
  const float seconds =
      std::fabs(static_cast<float>(rt::Time::realtimeSinceStartup()) - GameManager::time());
  GameManager::SendLevelFinish(*_levelsData, seconds);
  rt::Log::Info("_time: " + rt::FormatGeneral(seconds) + ", _levelsData.playerLevel" +
                std::to_string(playerLevel));
  // Must come before the reload, because the saved progress picks the level that loads.
  _levelsData->OnWin();
  if (_mainCanvasManager) _mainCanvasManager->ReloadScene();
  // If the video closed before its reward arrived, SkipVideoRoutine has already enabled the
  // buttons, so they are switched off again for the reload.
  SetButtonsEnabled(false);
}

}  // namespace ragshot::main::ui
