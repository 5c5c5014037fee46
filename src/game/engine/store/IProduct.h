#pragma once

namespace ragshot::engine::store {

class IStore;

// One item a store sells. Every operation that changes the item's state answers whether it
// changed.
class IProduct {
 public:
  virtual ~IProduct() = default;
  // Priced in rewarded videos, and how many.
  virtual bool rewardedADS() const = 0;
  virtual int rewardsToProvide() const = 0;
  // Index in its store.
  virtual int id() const = 0;
  virtual void Initialize(IStore* store, int id) = 0;
  virtual bool AllowBuy() = 0;
  virtual bool Buy() = 0;
  virtual bool Selected() = 0;
  virtual bool AllowSelect() = 0;
  virtual bool Deselect() = 0;
  virtual bool UpdateState() = 0;
};

}  // namespace ragshot::engine::store
