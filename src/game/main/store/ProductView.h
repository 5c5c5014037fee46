#pragma once

#include "game/engine/store/StoreTypes.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine::store {
class IProduct;
class IStoreContainer;
class ProductSO;
}  // namespace ragshot::engine::store
namespace ragshot::rt {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace ragshot::rt

namespace ragshot::main::store {

class StoreViewPanel;

// One tile of a store tab: the product's picture with its marks (selected, locked, hovered by
// the random purchase, videos still owed). Tapping it selects the product; a video-priced
// product carries a button that plays a video towards it.
class ProductView : public rt::Component {
 public:
  void OnDestroy() override;

  void Initialize(StoreViewPanel* panel, engine::store::IProduct* product);
  void UpdateStatue(engine::store::ProductStatue statue);
  void SetHover(bool on);
  bool hovered() const;
  void OnClickSelect();
  void OnClickRewarded();
  // A video for this product was watched to the end.
  void OnRewardedProduct();

  engine::store::IStoreContainer* storeContainer = nullptr;
  StoreViewPanel* storePanel = nullptr;
  engine::store::ProductSO* product = nullptr;
  rt::Button* _selectButton = nullptr;
  rt::Image* _characterImage = nullptr;
  rt::GameObject* _selected = nullptr;
  rt::GameObject* _locked = nullptr;
  rt::GameObject* _hover = nullptr;
  rt::Button* _rewardedButton = nullptr;
  rt::GameObject* _rewardedPanel = nullptr;
  rt::Text* _adsValue = nullptr;
  engine::store::ProductStatue statue = engine::store::ProductStatue::Non;

 private:
  bool wired_ = false;
};

}  // namespace ragshot::main::store
