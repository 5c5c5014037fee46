/*
 * Offers one fixed store product for free and equips it when claimed. AllowShow decides from the
 * store, the level type and two saved values; OnClickClaim then grants and selects the product and
 * saves the mark that keeps AllowShow false from then on.
 */
#include "game/main/ui/RewardedIndependencyDay.h"

#include "game/engine/DIContainer.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Exceptions.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/ui/Button.h"

namespace ragshot::main::ui {

using engine::store::ProductStatue;
using rt::PlayerPrefs;

void RewardedIndependencyDay::OnEnable() { Initialize(); }

// Reached from both OnEnable and Show, whichever comes first; the flag keeps the claim handler
// from being subscribed twice.
void RewardedIndependencyDay::Initialize() {
  if (_isInited) return;
  _isInited = true;
  m_StoreContainer = engine::DI::DIContainer::GetAsSingle<engine::store::IStoreContainer>();
  if (_store) _product = _store->GetProduct(kProduct);
  if (_rewardedButton) _rewardedButton->onClick.Subscribe(this, [this] { OnClickClaim(); });
}

rt::SpritePtr RewardedIndependencyDay::sprite() {
  // The sprite may be requested before Initialize has run, so the product is looked up here as
  // well.
  if (!_product && _store) _product = _store->GetProduct(kProduct);
  auto* so = dynamic_cast<engine::store::ProductSO*>(_product);
  return so ? so->_sprite : nullptr;
}

bool RewardedIndependencyDay::AllowShow() {
  // The product number is used as an index from 0, so number 3 needs at least four products.
  if (!_store || _store->totalProducts() <= kProduct) return false;
  // A skin: fired on ordinary levels only, so it waits for one.
  if (level::LevelsManager::gameLevel.type == level::LevelType::bomb) return false;
  return PlayerPrefs::GetInt(kBonusKey, 0) == kBonusLevels &&
         PlayerPrefs::GetInt(kRewardedKey, 0) == 0 &&
         _store->GetProductState(kProduct) == ProductStatue::ForBuy;
}

void RewardedIndependencyDay::Show() {
  Initialize();
  ClaimBehaviour::Show();
}

void RewardedIndependencyDay::OnClickClaim() {
  if (claimed_ || !_store) return;
  claimed_ = true;
  ExecuteClaim();
  _store->RemoveADSOnProduct(kProduct);
  // Granted before it is selected below, so the selection refers to a product the player already
  // has.
  _store->RewardProduct(kProduct);
  if (m_StoreContainer) m_StoreContainer->SelectProduct(_store->type, _store->id, kProduct);
  PlayerPrefs::SetInt(kRewardedKey, 1);
  PlayerPrefs::Save();
  Hide();
}

}  // namespace ragshot::main::ui
