/*
 * Draws one product on one store tile and turns its two buttons into selections and video views.
 * Initialize takes the panel and product and draws the state; later redraws go through
 * UpdateStatue, called by the panel when a product changes and by the tile after a watched video.
 * The store is reached through the panel each time, so a tile without a panel or store shows no
 * videos owed.
 */
#include "game/main/store/ProductView.h"

#include <string>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/DIContainer.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/store/StoreViewPanel.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::store {

using engine::store::ProductStatue;
using engine::store::Store;

namespace {
constexpr const char* kPlacement = "RewardedProduct";

void SetActive(rt::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
}  // namespace

void ProductView::Initialize(StoreViewPanel* panel, engine::store::IProduct* p) {
  storePanel = panel;
  product = dynamic_cast<engine::store::ProductSO*>(p);
  if (_characterImage && product && product->_sprite) _characterImage->SetSprite(product->_sprite);
  SetHover(false);
  if (product) UpdateStatue(product->state);
  // Initialize may run again with another product; the flag keeps each tap from then firing twice.
  if (!wired_) {
    if (_selectButton) _selectButton->onClick.Subscribe(this, [this] { OnClickSelect(); });
    if (_rewardedButton) _rewardedButton->onClick.Subscribe(this, [this] { OnClickRewarded(); });
    wired_ = true;
  }
  storeContainer = engine::DI::DIContainer::GetAsSingle<engine::store::IStoreContainer>();
}

void ProductView::OnDestroy() {
  apps::ADSManager::UnsubscribeOnRewarded(rt::Action::Bind(this, &ProductView::OnRewardedProduct));
}

// Owed videos outrank the state: such a product shows as locked and never as selected, whatever s
// says.
void ProductView::UpdateStatue(ProductStatue s) {
  statue = s;
  Store* store = storePanel ? storePanel->_store.get() : nullptr;
  const int id = product ? product->id() : 0;
  const bool owed = store && product && store->ProductWithADS(id);
  SetActive(_rewardedPanel, owed);
  // The count stops at the price: with 3 videos needed and 5 watched the text reads 3/3.
  if (_adsValue && product)
    _adsValue->SetText(
        std::to_string(store ? std::min(store->TotalADSShowed(id), product->rewardsToProvide())
                             : 0) +
        "/" + std::to_string(product->rewardsToProvide()));
  SetActive(_locked, s == ProductStatue::ForBuy || owed);
  SetActive(_selected, s == ProductStatue::Selected && !owed);
}

void ProductView::SetHover(bool on) { SetActive(_hover, on); }

bool ProductView::hovered() const { return _hover && _hover->activeSelf(); }

void ProductView::OnClickSelect() {
  if (storePanel && product) storePanel->SelectProduct(product->id());
}

void ProductView::OnClickRewarded() {
  apps::ADSManager::ShowRewardedVideo(kPlacement,
                                      rt::Action::Bind(this, &ProductView::OnRewardedProduct));
}

void ProductView::OnRewardedProduct() {
  Store* store = storePanel ? storePanel->_store.get() : nullptr;
  if (!store || !product) return;
  const int id = product->id();
  store->OnShowedADS(id);
  apps::EventsLogger::CustomEvent(std::string(kPlacement) + ":" + std::to_string(id), 1);
  // The view was counted above, so this asks whether it was the last one owed. Only then is the
  // product granted and selected.
  if (!store->ProductWithADS(id)) {
    store->RewardProduct(id);
    if (storeContainer) storeContainer->SelectProduct(store->type, store->id, id);
  }
  UpdateStatue(store->GetProductState(id));
}

}  // namespace ragshot::main::store
