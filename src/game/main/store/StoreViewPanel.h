#pragma once

#include <memory>
#include <vector>

#include "game/core/IPanel.h"
#include "game/engine/store/IProductUpdated.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::engine::store {
class IStoreContainer;
class Store;
}  // namespace ragshot::engine::store
namespace ragshot::rt {
class Button;
class GameObject;
class Text;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::main::store {

class MarketViewPanel;
class ProductView;

// One tab of the store screen: a grid with a tile per product of its store, its header, and the
// random purchase: a hover runs over the products still for sale and lands on the one bought.
class StoreViewPanel : public rt::Component, public IPanel, public engine::store::IProductUpdated {
 public:
  void OnDestroy() override;

  virtual void Initialize(MarketViewPanel* market, int index);
  virtual void RefreshHeader();
  void Show() override;
  void Hide() override;
  void ProductUpdated(engine::store::IProduct* product, engine::store::StoreType type, int storeId,
                      engine::store::ProductStatue statue) override;
  void RandomBuyProduct();
  void SelectProduct(int idProduct);

  rt::GameObject* _onActivedHeader = nullptr;
  rt::Button* _onDeactivedHeader = nullptr;
  std::shared_ptr<engine::store::Store> _store;
  rt::Transform* _contents = nullptr;
  rt::Prefab _productViewPrefab;
  int _randomSteps = 7;
  float _updateEvery = 0.5f;  // seconds between hover moves
  rt::Text* _randomCost = nullptr;
  std::shared_ptr<engine::SenserInfo> _senserInfo;
  bool _hideBuysOnShow = false;
  rt::GameObject* _buysContents = nullptr;

  int id = 0;
  bool isRandoming = false;
  bool isActivated = false;
  MarketViewPanel* marketView = nullptr;
  ProductView* productView = nullptr;
  std::vector<ProductView*> productsView;
  engine::store::IStoreContainer* m_StoreContainer = nullptr;

  // The grant comes this long after the hover's last move.
  static constexpr float kGrantDelay = 0.4f;

 private:
  rt::Routine Hover(std::vector<ProductView*> candidates, int steps, int position);
  bool BuyProduct(ProductView* tile);
  bool VibrationOn() const;
  void ShowCost();

  bool subscribed_ = false;
};

}  // namespace ragshot::main::store
