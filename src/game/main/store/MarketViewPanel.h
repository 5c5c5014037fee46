#pragma once

#include <memory>
#include <vector>

#include "game/core/IPanel.h"
#include "game/main/ui/ScreenLinks.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine {
class CoinsData;
}
namespace ragshot::rt {
class Button;
class GameObject;
class Text;
}  // namespace ragshot::rt

namespace ragshot::main::store {

class StoreViewPanel;

// The store screen: one tab per store (tab 0 for ordinary levels, tab 1 for bomb levels), the
// random purchase of the open tab and a video that pays coins. While it shows, the level does
// not take aim.
class MarketViewPanel : public rt::Component, public IPanel, public ui::IMarketViewPanel {
 public:
  void Awake() override;
  void OnDestroy() override;

  void Show() override;
  void Hide() override;
  void ShowStore(StoreViewPanel* tab);
  bool IsAbleToBuyProduct() override;
  void OnClickRandomBuy();
  void BlackAllButtons(bool block);
  void OnClickRewardedCoins();
  void OnRewardedCoins();
  void Refresh();
  bool showing() const;

  int rewardedCoinsPrice = 1000;
  std::vector<StoreViewPanel*> _storePanels;
  rt::GameObject* _myPanel = nullptr;
  std::shared_ptr<engine::CoinsData> _coinsData;
  rt::GameObject* _blackAllPanel = nullptr;
  rt::Button* _headButton = nullptr;
  rt::GameObject* _attention = nullptr;
  rt::Button* _exitButton = nullptr;
  rt::Button* _randomButton = nullptr;
  rt::Button* _rewardedCoinsButton = nullptr;
  rt::Text* _textRewardedCoins = nullptr;

  bool isInited = false;
  StoreViewPanel* currentStore = nullptr;

  // The coins a video gives: a fifth of the first tab's price, never below this.
  static constexpr int kMinRewardedCoins = 300;

 private:
  StoreViewPanel* LevelTab() const;

  int coinsSubscription_ = 0;
  bool blockedInput_ = false;
};

}  // namespace ragshot::main::store
