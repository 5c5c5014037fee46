#pragma once

#include "game/engine/store/StoreTypes.h"

namespace ragshot::engine::store {

class IProduct;

// Told of every purchase, reward, selection and deselection in any store.
class IProductUpdated {
 public:
  virtual ~IProductUpdated() = default;
  virtual void ProductUpdated(IProduct* product, StoreType type, int storeID,
                              ProductStatue statue) = 0;
};

}  // namespace ragshot::engine::store
