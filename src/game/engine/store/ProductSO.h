#pragma once

#include <string>

#include "game/engine/store/Product.h"
#include "game/engine/store/StoreTypes.h"
#include "runtime/core/Event.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Sprite.h"

namespace ragshot::engine::store {

// One skin or shape: its pictures, the template fired while it is selected, its price in
// videos (if any) and its own view of its state, which it announces on every change.
class ProductSO : public Product {
 public:
  bool rewardedADS() const override { return _rewardADS; }
  int rewardsToProvide() const override { return _rewardADSToShow; }

  // Learns its id and store and reads its state from the store.
  void Initialize(IStore* store, int id) override;
  bool AllowBuy() override { return true; }
  bool Buy() override { return ChangeState(ProductStatue::Selected); }
  bool Selected() override { return ChangeState(ProductStatue::Selected); }
  bool AllowSelect() override { return true; }
  bool Deselect() override { return ChangeState(ProductStatue::Bought); }
  bool UpdateState() override;

  const rt::Prefab& prefab() const { return _prefab; }
  rt::Event<ProductStatue>& handleStateChanged() { return _handleStateChanged; }
  IStore* store() const { return _store; }

  // Designer values. The pictures are drawn from the template when the screens need them.
  std::string name;
  rt::SpritePtr _sprite;
  rt::SpritePtr _backSprite;
  rt::Prefab _prefab;
  bool _rewardADS = false;
  int _rewardADSToShow = 0;

  ProductStatue state = ProductStatue::Non;

 private:
  bool ChangeState(ProductStatue newState);

  rt::Event<ProductStatue> _handleStateChanged;
  IStore* _store = nullptr;
};

}  // namespace ragshot::engine::store
