/*
 * Shows what a won level brought in, pays it out and reloads the scene. Show fills the texts and
 * picks the buttons by player level; a press leads to Claim or ClaimX3, which share claimed_ so
 * that one of the two paths runs per panel. The plain path pays inside its routine, after an
 * optional interstitial. The x3 path pays one share at the press and leaves the rest to the
 * video's reward callback, while its routine waits to reload.
 */
#include "game/main/ui/PanelWin.h"

#include <string>

#include "game/apps/ADSManager.h"
#include "game/apps/FullScreenAd.h"
#include "game/engine/CoinsData.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/MainCanvasManager.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::ui {

namespace {
constexpr float kClaimShowDelay = 2.0f;
constexpr float kClaimReloadDelay = 0.2f;
constexpr float kClaimX3ReloadDelay = 0.5f;
}  // namespace

void PanelWin::Start() {
  if (_claim) _claim->onClick.Subscribe(this, [this] { Claim(); });
  if (_claimX3) _claimX3->onClick.Subscribe(this, [this] { ClaimX3(); });
}

// Names the same object and method that ClaimX3 hands to the ads manager, so that a late reward
// does not call a destroyed panel.
void PanelWin::OnDestroy() {
  apps::ADSManager::UnsubscribeOnRewarded(
      rt::Action::Bind(this, &PanelWin::OnRewardedClaimXMultiple));
}

void PanelWin::Show() {
  Panel::Show();
  if (_coinsData) {
    if (_levelRewarded) _levelRewarded->SetText(std::to_string(_coinsData->collectedCoins()));
    if (_levelBonus) _levelBonus->SetText(std::to_string(_coinsData->collectedBonus()));
  }
  const int playerLevel = _levelsData ? _levelsData->playerLevel() : 0;
  // Level 7 leaves remainder 1 and gets the plain button alone, centred; level 6 leaves 0 and
  // keeps the x3 offer, with the plain button held back for two seconds. Missing level data counts
  // as level 0 and takes the x3 branch.
  if (playerLevel % 3 != 0) {
    if (_claimX3) _claimX3->gameObject()->SetActive(false);
    if (_claim) _claim->gameObject()->SetActive(true);
    if (_claimGroup) _claimGroup->childAlignment = rt::TextAnchor::MiddleCenter;
  } else if (_claim) {
    _claim->gameObject()->SetActive(false);
    StartRoutine(ShowClaimLater());
  }
}

rt::Routine PanelWin::ShowClaimLater() {
  co_await rt::WaitForSeconds(kClaimShowDelay);
  if (_claim) _claim->gameObject()->SetActive(true);
}

void PanelWin::CompleteNextSkin() {
  if (INextSkinProgress* bar = _nextSkin.get()) bar->CompleteProgress();
}

void PanelWin::SetButtonsEnabled(bool enabled) {
  if (_claim) _claim->SetInteractable(enabled);
  if (_claimX3) _claimX3->SetInteractable(enabled);
}

void PanelWin::Claim() {
  if (claimed_) return;
  // Set before the routine starts, because the buttons stay interactable until ClaimRoutine's
  // waits are over.
  claimed_ = true;
  CompleteNextSkin();
  StartRoutine(ClaimRoutine());
}

rt::Routine PanelWin::ClaimRoutine() {
  co_await rt::WaitForEndOfFrame();
  if (level::LevelsManager::allowADSOnLevel) apps::ADSManager::AutoShowInterstitial("OnClaim");
  co_await rt::WaitWhile(&apps::FullScreenAd::isShowing);
  co_await rt::WaitForSeconds(kClaimReloadDelay);
  if (_coinsData) {
    _coinsData->ClaimXMultiple(1);
    _coinsData->ClearCollection();
  }
  SetButtonsEnabled(false);
  if (_canvasManager) _canvasManager->ReloadScene();
}

void PanelWin::ClaimX3() {
  if (claimed_) return;
  claimed_ = true;
  CompleteNextSkin();
  // One share is paid up front, so a video that brings no reward still leaves the player the
  // normal payout.
  if (_coinsData) _coinsData->ClaimXMultiple(1);
  apps::ADSManager::ShowRewardedVideo("CoinsX3",
                                      rt::Action::Bind(this, &PanelWin::OnRewardedClaimXMultiple));
  SetButtonsEnabled(false);
  StartRoutine(ClaimX3Routine());
}

rt::Routine PanelWin::ClaimX3Routine() {
  // The reward comes before the video closes; the handler must still be here to take it.
  co_await rt::WaitWhile(&apps::FullScreenAd::isShowing);
  co_await rt::WaitForSeconds(kClaimX3ReloadDelay);
  // Paid once already; a reward that never came must not leave the coins to be paid again
  // on the next win.
  if (_coinsData) _coinsData->ClearCollection();
  if (_canvasManager) _canvasManager->ReloadScene();
}

void PanelWin::OnRewardedClaimXMultiple() {
  if (!_coinsData) return;
  // With 40 coins collected, ClaimX3 has already paid 40 and this adds 80, making 120.
  _coinsData->ClaimXMultiple(2);
  _coinsData->ClearCollection();
}

}  // namespace ragshot::main::ui
