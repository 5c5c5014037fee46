#pragma once

#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::engine {
class CoinsData;
}
namespace ragshot::engine::store {
class IProduct;
class IStoreContainer;
class Store;
}  // namespace ragshot::engine::store
namespace ragshot::main {
class GameData;
}
namespace ragshot::rt {
class Button;
class Image;
class Text;
class Toggle;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

class BoxPrizeItem;

// The key-prize screen: three keys open three of nine boxes of coins; two more batches of
// three keys come with a rewarded video each, and the third batch holds the best prize (a
// store product, or a big coin sum when nothing is left to win).
class KeyPrizePanel : public Panel {
 public:
  static constexpr int kBoxes = 9;
  static constexpr int kKeysPerBatch = 3;

  void Awake() override;
  void OnDestroy() override;

  // Three keys are held.
  bool AllowShow() const;
  // Spends the three keys and opens the screen. Throws rt::InvalidOperationException without
  // them.
  void Show() override;
  void Hide() override;
  bool OpenBox(int idBox);
  void OnRewardKeys();

  int keysExist() const { return _keysExist; }
  int keysBought() const { return _keysBought; }
  bool bestPrizeGot() const { return _bestPrizeGot; }
  engine::store::IProduct* bestPrize() const { return _bestPrize; }
  int amountBestPrize() const { return _amountBestPrize; }
  const std::vector<BoxPrizeItem*>& boxPrizeItems() const { return _boxPrizeItems; }

  rt::Image* _bestItem = nullptr;
  rt::Text* _bestItemAmout = nullptr;
  rt::Prefab _boxPrizeItem;
  rt::Transform* _boxesContent = nullptr;
  // Entry 0 the skin store, entry 1 the shape store (either may be missing).
  std::vector<std::shared_ptr<engine::store::Store>> _stores;
  std::shared_ptr<engine::CoinsData> _coinsData;
  std::shared_ptr<GameData> _gameData;
  rt::SpritePtr _moneyPrize;
  std::vector<rt::Toggle*> _keys;
  rt::Button* _rewardKeys = nullptr;
  rt::Button* _closePanel = nullptr;

 private:
  void ChooseBestPrize();
  void ShowKeys();
  void OnClickRewardKeys();
  rt::SpritePtr ProductPicture(engine::store::IProduct* product) const;

  std::vector<BoxPrizeItem*> _boxPrizeItems;
  int _keysExist = kKeysPerBatch;
  int _keysBought = 0;
  bool _bestPrizeGot = false;
  engine::store::IProduct* _bestPrize = nullptr;
  engine::store::Store* _bestPrizeStore = nullptr;
  int _amountBestPrize = 0;
  engine::store::IStoreContainer* m_StoreContainer = nullptr;
  bool built_ = false;
};

}  // namespace ragshot::main::ui
