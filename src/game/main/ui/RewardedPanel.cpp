/*
 * Offers the store's next claimable product and hands it over for free, for a watched video, or
 * silently. Initialize picks the product and wires the buttons that suit the player's level; both
 * the free button and the video callback end in OnRewardRewardSkin, which grants and hides.
 * granted_ links these paths so that the button and the video cannot both give a product.
 */
#include "game/main/ui/RewardedPanel.h"

#include <string>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/DIContainer.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/ClaimsManager.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot::main::ui {

using apps::EventsLogger;
using apps::SessionStatue;

namespace {
bool IsBombLevel() { return level::LevelsManager::gameLevel.type == level::LevelType::bomb; }
void SetShown(rt::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

// Forms part of the event names: store 2 with product 7 logs "Show2:7" and "Reward2:7".
std::string RewardedPanel::storeName() const { return std::to_string(_store ? _store->id : 0); }

void RewardedPanel::OnEnable() { Initialize(); }

void RewardedPanel::OnDestroy() {
  apps::ADSManager::UnsubscribeOnRewarded(
      rt::Action::Bind(this, &RewardedPanel::OnRewardRewardSkin));
}

void RewardedPanel::Initialize() {
  m_StoreContainer = engine::DI::DIContainer::GetAsSingle<engine::store::IStoreContainer>();
  // Fetched again on each call until something is granted; afterwards it stays put, so sprite()
  // and product() still describe what was given.
  if (_store && !granted_) _product = _store->GetNextClaimProduct();
  if (_isInited) return;
  _isInited = true;
  const std::string session = "Rewarded" + storeName();
  // Level 25 gets the free button, level 26 the video and cancel buttons. The choice is made once
  // and buttons are only switched on here, so they must start hidden.
  if (playerLevel() <= kFreeReward) {
    SetShown(_freeRewardedButton, true);
    if (_freeRewardedButton)
      _freeRewardedButton->onClick.Subscribe(this, [this, session] {
        OnRewardRewardSkin();
        EventsLogger::SessionEvent(session, SessionStatue::Completed);
      });
  } else {
    SetShown(_rewardedButton, true);
    SetShown(_cancelButton, true);
    if (_rewardedButton) _rewardedButton->onClick.Subscribe(this, [this] { OnClickReward(); });
    if (_cancelButton)
      _cancelButton->onClick.Subscribe(this, [this, session] {
        Hide();
        EventsLogger::SessionEvent(session, SessionStatue::Completed);
      });
  }
  if (_product)
    EventsLogger::CustomEvent("Show" + storeName() + ":" + std::to_string(_product->id()), 1);
}

rt::SpritePtr RewardedPanel::sprite() {
  auto* so = dynamic_cast<engine::store::ProductSO*>(_product);
  return so ? so->_sprite : nullptr;
}

bool RewardedPanel::AllowShow() {
  // Can be asked before Initialize has run, hence its own lookup; no product left to claim means
  // no offer.
  if (!_product && _store) _product = _store->GetNextClaimProduct();
  return _product != nullptr;
}

bool RewardedSkinPanel::AllowShow() {
  rt::Log::Info("DETECTED!!!!!!");
  return !IsBombLevel() && RewardedPanel::AllowShow();
}

// The opposite level test to RewardedSkinPanel's, so at most one of the two is allowed on a given
// level.
bool RewardedShapePanel::AllowShow() { return IsBombLevel() && RewardedPanel::AllowShow(); }

void RewardedPanel::GiveProduct() {
  if (!_store || !_product) return;
  const int id = _product->id();
  EventsLogger::CustomEvent("Reward" + storeName() + ":" + std::to_string(id), 1);
  _store->RemoveADSOnProduct(id);
  _store->RewardProduct(id);
  if (m_StoreContainer) m_StoreContainer->SelectProduct(_store->type, _store->id, id);
  // Reached only when a product was really handed over; a missing store or product leaves the
  // offer open.
  granted_ = true;
}

void RewardedPanel::Show() {
  Initialize();
  const bool skinDue = m_ClaimsManager && m_ClaimsManager->HasSkinToReward();
  // At level 25 with a skin due the panel never opens and the grant follows below; at level 26, or
  // with no skin due, the normal offer is shown.
  if (!skinDue || playerLevel() > kFreeReward) {
    ClaimBehaviour::Show();
    return;
  }
  // Still free and a skin is due anyway: handed over without asking.
  ExecuteClaim();
  GiveProduct();
  // The silent grant never calls Hide, so it repeats Hide's clearing of the flag and progress
  // itself; otherwise the same skin would still count as due.
  if (_gameData) _gameData->RemoveRewarded();
  if (_store) _store->ResetProgressToNextSkin();
  EventsLogger::SessionEvent("Rewarded" + storeName(), SessionStatue::Completed);
}

void RewardedPanel::OnRewardRewardSkin() {
  if (granted_) return;  // one product per offer
  ExecuteClaim();
  GiveProduct();
  Hide();
}

void RewardedPanel::Hide() {
  if (_gameData) _gameData->RemoveRewarded();
  if (_store) _store->ResetProgressToNextSkin();
  ClaimBehaviour::Hide();
}

// Only starts the video. The grant waits for the callback, so without a reward the panel stays
// open and can still be cancelled.
void RewardedPanel::OnClickReward() {
  if (!_product || granted_) return;
  apps::ADSManager::ShowRewardedVideo("RewardSkin",
                                      rt::Action::Bind(this, &RewardedPanel::OnRewardRewardSkin));
}

}  // namespace ragshot::main::ui
