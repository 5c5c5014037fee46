/*
 * Runs the store screen: opening and closing, switching tabs, the random purchase and the coins
 * paid for a video. Awake wires the buttons and numbers the tabs, and every coin update runs
 * Refresh, which recomputes what depends on the balance and the prices. Show and Hide also switch
 * the level's aiming input, so they work as a pair.
 */
#include "game/main/store/MarketViewPanel.h"

#include <algorithm>
#include <string>

#include "game/apps/ADSManager.h"
#include "game/apps/EventsLogger.h"
#include "game/engine/CoinsData.h"
#include "game/engine/store/Store.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/store/StoreViewPanel.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Text.h"

namespace ragshot::main::store {

namespace {
constexpr const char* kPlacement = "StoreCoins";

// Reads the level published by LevelsManager, so the answer follows whichever level is current.
bool IsBombLevel() { return level::LevelsManager::gameLevel.levelSettings.isBomb; }
}  // namespace

void MarketViewPanel::Awake() {
  if (_headButton) _headButton->onClick.Subscribe(this, [this] { Show(); });
  if (_exitButton) _exitButton->onClick.Subscribe(this, [this] { Hide(); });
  if (_coinsData)
    coinsSubscription_ = _coinsData->onUpdate().Subscribe(
        this, [this](const engine::ParametersUpdate&) { Refresh(); });
  // Each tab learns its position in the list, the same order LevelTab relies on.
  for (size_t i = 0; i < _storePanels.size(); ++i)
    _storePanels[i]->Initialize(this, static_cast<int>(i));
  isInited = true;
  if (_randomButton) _randomButton->onClick.Subscribe(this, [this] { OnClickRandomBuy(); });
  if (_rewardedCoinsButton)
    _rewardedCoinsButton->onClick.Subscribe(this, [this] { OnClickRewardedCoins(); });
  // Must be set before Refresh, which judges affordability by the current tab.
  currentStore = _storePanels.empty() ? nullptr : _storePanels.front();
  Refresh();
  if (_textRewardedCoins) _textRewardedCoins->SetText("+" + std::to_string(rewardedCoinsPrice));
}

void MarketViewPanel::OnDestroy() {
  if (_coinsData) _coinsData->onUpdate().Unsubscribe(coinsSubscription_);
  // A reward that arrives after the panel is gone must not call into it.
  apps::ADSManager::UnsubscribeOnRewarded(
      rt::Action::Bind(this, &MarketViewPanel::OnRewardedCoins));
}

// Affordability follows the open tab, but the video's reward follows the first tab's price: a
// price of 2500 pays 500, while 1000 would give 200 and is raised to 300.
void MarketViewPanel::Refresh() {
  const bool affordable = currentStore && currentStore->_store && currentStore->_store->AllowBuy();
  if (_randomButton) _randomButton->SetInteractable(affordable);
  if (_attention) _attention->SetActive(affordable);
  const int firstCost = !_storePanels.empty() && _storePanels.front()->_store
                            ? _storePanels.front()->_store->buyingCost()
                            : 0;
  rewardedCoinsPrice = std::max(kMinRewardedCoins, firstCost / 5);
  if (_textRewardedCoins) _textRewardedCoins->SetText(std::to_string(rewardedCoinsPrice));
}

bool MarketViewPanel::showing() const { return _myPanel && _myPanel->activeSelf(); }

// Bomb levels open the second tab; when there is only one, it serves both kinds of level.
StoreViewPanel* MarketViewPanel::LevelTab() const {
  if (_storePanels.empty()) return nullptr;
  const size_t index = IsBombLevel() ? 1 : 0;
  return index < _storePanels.size() ? _storePanels[index] : _storePanels.front();
}

void MarketViewPanel::Show() {
  if (_myPanel) _myPanel->SetActive(true);
  if (_attention) _attention->SetActive(false);
  // Taps on the store must not aim the gun behind it.
  if (!blockedInput_) {
    input::ControllerInputs::s_EnableInputs = false;
    blockedInput_ = true;
  }
  if (StoreViewPanel* tab = LevelTab()) ShowStore(tab);
  apps::EventsLogger::SessionEvent("StorePanel", apps::SessionStatue::Started);
}

void MarketViewPanel::Hide() {
  for (StoreViewPanel* tab : _storePanels) tab->Hide();
  if (_myPanel) _myPanel->SetActive(false);
  // A Hide without an earlier Show must leave the input alone. Otherwise aiming comes back only if
  // the game is playing, so closing the store before or after play does not enable it.
  if (blockedInput_) {
    input::ControllerInputs::s_EnableInputs = GameManager::isPlaying();
    blockedInput_ = false;
  }
  apps::EventsLogger::SessionEvent("StorePanel", apps::SessionStatue::Completed);
}

void MarketViewPanel::ShowStore(StoreViewPanel* tab) {
  // Every tab is hidden first, so at most the chosen one shows; a null tab leaves them all hidden
  // and no current store.
  for (StoreViewPanel* other : _storePanels) other->Hide();
  if (tab) tab->Show();
  currentStore = tab;
  Refresh();
}

// Asks about the tab that suits the level, which need not be the one open now.
bool MarketViewPanel::IsAbleToBuyProduct() {
  StoreViewPanel* tab = LevelTab();
  return tab && tab->_store && tab->_store->AllowBuy();
}

void MarketViewPanel::OnClickRandomBuy() {
  if (!currentStore) throw rt::MissingReferenceException("The currentStore has null value");
  currentStore->RandomBuyProduct();
}

void MarketViewPanel::BlackAllButtons(bool block) {
  if (_blackAllPanel) _blackAllPanel->SetActive(block);
}

void MarketViewPanel::OnClickRewardedCoins() {
  // The coins are added only in the callback, not on the click.
  apps::ADSManager::ShowRewardedVideo(kPlacement,
                                      rt::Action::Bind(this, &MarketViewPanel::OnRewardedCoins));
}

void MarketViewPanel::OnRewardedCoins() {
  // Pays the amount held when the reward arrives, which a Refresh may have changed since the
  // click.
  if (_coinsData) _coinsData->AddCoins(rewardedCoinsPrice);
}

}  // namespace ragshot::main::store
