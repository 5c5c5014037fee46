/*
 * Builds a store tab's tiles, keeps them and the header current, and runs the random purchase.
 * Initialize creates the tiles, starts the tab hidden and subscribes to the product updates of all
 * stores; ProductUpdated picks out its own store's and passes the new state to the tile.
 * RandomBuyProduct shuffles the products for sale, Hover walks over them in real time, and the
 * tile it stops on goes to BuyProduct. isRandoming spans that whole run and keeps a second one
 * from starting.
 */
#include "game/main/store/StoreViewPanel.h"

#include <string>

#include "game/apps/EventsLogger.h"
#include "game/engine/DIContainer.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/store/MarketViewPanel.h"
#include "game/main/store/ProductView.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::store {

using engine::store::ProductStatue;
using rt::services::VibrationSdk;

namespace {
constexpr int kHoverVibration = 30;   // ms
constexpr int kSelectVibration = 40;  // ms
}  // namespace

void StoreViewPanel::Initialize(MarketViewPanel* market, int index) {
  marketView = market;
  id = index;
  if (_store && _contents) {
    for (int i = 0; i < _store->totalProducts(); ++i) {
      rt::GameObject* go = rt::Instantiate(_productViewPrefab, _contents);
      auto* tile = go ? go->GetComponent<ProductView>() : nullptr;
      // A template without a ProductView would fail for each product alike, so the loop stops
      // after one error and the tab keeps the tiles made so far.
      if (!tile) {
        rt::Log::Error("StoreViewPanel: the tile template '" + _productViewPrefab.name() +
                       "' holds no ProductView");
        if (go) rt::Destroy(go);
        break;
      }
      tile->Initialize(this, _store->GetProduct(i));
      // Tiles are stored in product order, and ProductUpdated uses a product's id as the index
      // here, so ids must match the positions in the store.
      productsView.push_back(tile);
    }
  }
  Hide();
  if (!subscribed_) {
    engine::store::Store::productUpdated().Subscribe(this);
    subscribed_ = true;
    if (_onDeactivedHeader)
      _onDeactivedHeader->onClick.Subscribe(this, [this] {
        if (marketView) marketView->ShowStore(this);
        if (_store) apps::EventsLogger::CustomEvent("OpenStore:" + std::to_string(_store->id), 1);
      });
  }
  RefreshHeader();
  m_StoreContainer = engine::DI::DIContainer::GetAsSingle<engine::store::IStoreContainer>();
}

void StoreViewPanel::OnDestroy() {
  // The update event is static and outlives the tab, so it must not keep a pointer to a destroyed
  // one.
  if (subscribed_) engine::store::Store::productUpdated().Unsubscribe(this);
  subscribed_ = false;
}

void StoreViewPanel::ShowCost() {
  if (_randomCost && _store) _randomCost->SetText(std::to_string(_store->buyingCost()));
}

void StoreViewPanel::RefreshHeader() {
  if (_onActivedHeader) _onActivedHeader->SetActive(isActivated);
  if (_onDeactivedHeader) _onDeactivedHeader->gameObject()->SetActive(!isActivated);
  ShowCost();
}

void StoreViewPanel::Show() {
  if (_buysContents) _buysContents->SetActive(!_hideBuysOnShow);
  if (_contents) _contents->gameObject()->SetActive(true);
  isActivated = true;
  RefreshHeader();
}

void StoreViewPanel::Hide() {
  // The flag turns the purchase block around: false shows it with the open tab, true shows it only
  // while the tab is hidden.
  if (_buysContents) _buysContents->SetActive(_hideBuysOnShow);
  if (_contents) _contents->gameObject()->SetActive(false);
  isActivated = false;
  RefreshHeader();
}

void StoreViewPanel::ProductUpdated(engine::store::IProduct* product, engine::store::StoreType type,
                                    int storeId, ProductStatue statue) {
  if (!_store || type != _store->type || storeId != _store->id || !product) return;
  const int index = product->id();
  if (index >= 0 && index < static_cast<int>(productsView.size()))
    productsView[static_cast<size_t>(index)]->UpdateStatue(statue);
  ShowCost();
}

bool StoreViewPanel::VibrationOn() const { return _senserInfo && _senserInfo->isEnable(); }

void StoreViewPanel::SelectProduct(int idProduct) {
  apps::EventsLogger::CustomEvent("SelectProduct:" + std::to_string(idProduct), 1);
  if (m_StoreContainer && _store)
    m_StoreContainer->SelectProduct(_store->type, _store->id, idProduct);
  if (VibrationOn()) VibrationSdk::Vibrate(kSelectVibration);
}

void StoreViewPanel::RandomBuyProduct() {
  if (isRandoming || !_store) return;
  // Each candidate goes in at a random place among those taken, so the first one ends last.
  std::vector<ProductView*> candidates;
  for (ProductView* tile : productsView) {
    // Products priced in videos are left out, since their own tiles earn them.
    if (tile->statue != ProductStatue::ForBuy || !tile->product || tile->product->rewardedADS())
      continue;
    const int at = rt::Random::Range(0, static_cast<int>(candidates.size()));
    candidates.insert(candidates.begin() + at, tile);
  }
  if (candidates.empty()) return;
  if (marketView) marketView->BlackAllButtons(true);
  isRandoming = true;
  const int steps = candidates.size() == 1 ? 1 : _randomSteps;
  StartRoutine(Hover(std::move(candidates), steps, 0));
}

// One move is made for each value of steps from the start down to 0, so 7 gives 8 moves. With 3
// candidates from position 0 the hover ends on 8 % 3 = 2. At 0.5 s a wait, the ninth wait ends the
// loop, and the grant follows 4.9 s after the start.
rt::Routine StoreViewPanel::Hover(std::vector<ProductView*> candidates, int steps, int position) {
  const int count = static_cast<int>(candidates.size());
  while (true) {
    co_await rt::WaitForSecondsRealtime(_updateEvery);
    if (steps < 0) break;
    --steps;
    position = (position + 1) % count;
    if (productView) productView->SetHover(false);
    productView = candidates[static_cast<size_t>(position)];
    productView->SetHover(true);
    if (VibrationOn()) VibrationSdk::Vibrate(kHoverVibration);
  }
  co_await rt::WaitForSecondsRealtime(kGrantDelay);
  if (productView) productView->SetHover(false);
  // The tile hovered last is the one bought; the shuffle made that a random product, so no draw is
  // needed here.
  const bool bought = BuyProduct(productView);
  if (VibrationOn()) VibrationSdk::VibratePop();
  isRandoming = false;
  if (bought && marketView) marketView->Hide();
}

bool StoreViewPanel::BuyProduct(ProductView* tile) {
  // Undoes the call made when the hover started. It stands before the checks so that a purchase
  // that fails gets the buttons back too.
  if (marketView) marketView->BlackAllButtons(false);
  if (!tile || !tile->product || !_store) return false;
  const int productId = tile->product->id();
  apps::EventsLogger::CustomEvent("BuyProduct:" + std::to_string(productId), 1);
  if (!_store->BuyProduct(productId)) return false;
  if (!m_StoreContainer) return false;
  // True needs both the purchase and the selection to succeed; on false Hover leaves the market
  // screen open.
  return m_StoreContainer->SelectProduct(_store->type, _store->id, productId);
}

}  // namespace ragshot::main::store
