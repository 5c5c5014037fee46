/*
 * Runs a box-opening screen paid for with keys. Awake builds the boxes and settles the best prize;
 * each OpenBox call then spends a key, pays coins or the best prize, and brings up the buttons
 * once the batch is empty. A watched video ends in OnRewardKeys, which refills the batch.
 * _keysExist is what is left of the current batch, while _keysBought counts the openings over all
 * batches and decides when the best prize may come.
 */
#include "game/main/ui/KeyPrizePanel.h"

#include <algorithm>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/CoinsData.h"
#include "game/engine/DIContainer.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/ui/BoxPrizeItem.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::main::ui {

using engine::store::IProduct;
using engine::store::Store;

namespace {
constexpr int kAlwaysCoinsBoxes = 6;
constexpr int kLastVideoBox = 7;
constexpr int kCoinsMin = 50, kCoinsMax = 79;
constexpr int kBestCoinsMin = 500, kBestCoinsMax = 999;

bool IsBombLevel() { return level::LevelsManager::gameLevel.type == level::LevelType::bomb; }
void SetShown(rt::Button* button, bool shown) {
  if (button) button->gameObject()->SetActive(shown);
}
}  // namespace

void KeyPrizePanel::Awake() {
  // Show calls Awake by hand as well, so a second run must not add another set of boxes or choose
  // the best prize again.
  if (built_) return;
  built_ = true;
  for (int i = 0; i < kBoxes; ++i) {
    rt::GameObject* go = rt::Instantiate(_boxPrizeItem, _boxesContent);
    auto* box = go ? go->GetComponent<BoxPrizeItem>() : nullptr;
    if (!box) {
      rt::Log::Error("KeyPrizePanel: the box template carries no prize box");
      if (go) rt::Destroy(go);
      break;
    }
    box->Initialize(this, i);
    _boxPrizeItems.push_back(box);
  }
  ChooseBestPrize();
  if (_rewardKeys) _rewardKeys->onClick.Subscribe(this, [this] { OnClickRewardKeys(); });
  if (_closePanel) _closePanel->onClick.Subscribe(this, [this] { Hide(); });
  // Offered once the first batch's keys are spent.
  SetShown(_rewardKeys, false);
  SetShown(_closePanel, false);
  m_StoreContainer = engine::DI::DIContainer::GetAsSingle<engine::store::IStoreContainer>();
  ShowKeys();
}

void KeyPrizePanel::OnDestroy() {
  // Drops the reward callback that OnClickRewardKeys may have left waiting, as it is bound to this
  // panel.
  apps::ADSManager::UnsubscribeOnRewarded(rt::Action::Bind(this, &KeyPrizePanel::OnRewardKeys));
}

// The cast gives null for a product of another kind; that, or a product without a picture, falls
// back to the money picture.
rt::SpritePtr KeyPrizePanel::ProductPicture(IProduct* product) const {
  auto* so = dynamic_cast<engine::store::ProductSO*>(product);
  return so && so->_sprite ? so->_sprite : _moneyPrize;
}

void KeyPrizePanel::ChooseBestPrize() {
  // A bomb level asks entry 1 first and then entry 0, other levels the reverse. The first store
  // with a product to give ends the search; the coin sum is drawn only when neither has one.
  const size_t first = IsBombLevel() ? 1 : 0;
  for (size_t k : {first, 1 - first}) {
    Store* store = k < _stores.size() ? _stores[k].get() : nullptr;
    if (!store) continue;
    if (IProduct* product = store->GetProductForPrize()) {
      _bestPrize = product;
      _bestPrizeStore = store;
      break;
    }
  }
  if (_bestPrize) {
    if (_bestItem) _bestItem->SetSprite(ProductPicture(_bestPrize));
    if (_bestItemAmout) _bestItemAmout->gameObject()->SetActive(false);
    return;
  }
  _amountBestPrize = rt::Random::Range(kBestCoinsMin, kBestCoinsMax + 1);
  if (_bestItem) _bestItem->SetSprite(_moneyPrize);
  if (_bestItemAmout) {
    _bestItemAmout->gameObject()->SetActive(true);
    _bestItemAmout->SetText(std::to_string(_amountBestPrize));
  }
}

bool KeyPrizePanel::AllowShow() const { return _gameData && _gameData->totalKeys() > 2; }

void KeyPrizePanel::Show() {
  // Checked before anything is spent, so a refused call leaves the keys and the screen as they
  // were: 2 keys throw, 3 pass.
  if (!AllowShow())
    throw rt::InvalidOperationException(
        "The best prize panel can't open there is not enough keys.");
  apps::EventsLogger::SessionEvent("BestPrize", apps::SessionStatue::Started);
  _gameData->RemoveTripleKeys();
  Panel::Show();
  Awake();  // builds the boxes when the screen was never active before
}

void KeyPrizePanel::Hide() {
  apps::EventsLogger::SessionEvent("BestPrize", apps::SessionStatue::Completed);
  Panel::Hide();
}

void KeyPrizePanel::ShowKeys() {
  // Lights the toggles from the left: with 2 keys remaining, entries 0 and 1 are on and the rest
  // off.
  for (size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i]) _keys[i]->SetIsOn(static_cast<int>(i) < _keysExist);
}

// The prize depends on how many boxes were opened before, not on which one is picked; idBox only
// selects the box that displays it. Returns false, with nothing changed, when the batch is empty.
bool KeyPrizePanel::OpenBox(int idBox) {
  if (_keysExist <= 0) return false;
  --_keysExist;
  ++_keysBought;
  ShowKeys();
  // Three batches of three keys make exactly nine openings, so a tenth means a batch too many was
  // granted.
  if (_keysBought > kBoxes) {
    Hide();
    throw rt::InvalidOperationException("The player trying to open the box number 10.");
  }
  BoxPrizeItem* box = idBox >= 0 && idBox < static_cast<int>(_boxPrizeItems.size())
                          ? _boxPrizeItems[static_cast<size_t>(idBox)]
                          : nullptr;
  const int amount = rt::Random::Range(kCoinsMin, kCoinsMax + 1);
  // Openings 1 to 6 pay coins whatever is drawn. From the seventh on, a draw of 0 gives the best
  // prize, and with no key left the draw is fixed at 0, so the ninth opening hands it out if it
  // has not come yet.
  const int draw = _keysExist > 0 ? rt::Random::Range(0, _keysExist) : 0;
  if (_keysBought <= kAlwaysCoinsBoxes || draw != 0 || _bestPrizeGot) {
    if (box) box->DefinePrize(_moneyPrize, true, amount);
    if (_coinsData) _coinsData->AddCoins(amount);
  } else if (_bestPrize && _bestPrizeStore) {
    if (box) box->DefinePrize(ProductPicture(_bestPrize), false, 0);
    const int id = _bestPrize->id();
    _bestPrizeStore->RemoveADSOnProduct(id);
    _bestPrizeStore->RewardProduct(id);
    if (m_StoreContainer)
      m_StoreContainer->SelectProduct(_bestPrizeStore->type, _bestPrizeStore->id, id);
    _bestPrizeGot = true;
  } else {
    // No product was found, so the sum shown since ChooseBestPrize is paid. The flag sends later
    // openings back to ordinary coins.
    _bestPrizeGot = true;
    if (box) box->DefinePrize(_moneyPrize, true, _amountBestPrize);
    if (_coinsData) _coinsData->AddCoins(_amountBestPrize);
  }
  if (_keysExist <= 0) {
    // After openings 3 and 6 both buttons appear; after the ninth only the close button does,
    // since 9 is above kLastVideoBox.
    SetShown(_rewardKeys, _keysBought <= kLastVideoBox);
    SetShown(_closePanel, true);
  }
  return true;
}

void KeyPrizePanel::OnClickRewardKeys() {
  apps::ADSManager::ShowRewardedVideo("KeyPrize3X",
                                      rt::Action::Bind(this, &KeyPrizePanel::OnRewardKeys));
}

void KeyPrizePanel::OnRewardKeys() {
  // Set, not added, so a repeated reward still leaves 3 keys. _keysBought runs on, which is what
  // brings the later batches to the best prize.
  _keysExist = kKeysPerBatch;
  SetShown(_rewardKeys, false);
  SetShown(_closePanel, false);
  ShowKeys();
}

}  // namespace ragshot::main::ui
