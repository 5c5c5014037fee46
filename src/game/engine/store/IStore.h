#pragma once

#include "game/engine/store/StoreTypes.h"

namespace ragshot::engine::store {

class IProduct;

// What a product asks of the store that holds it.
class IStore {
 public:
  virtual ~IStore() = default;
  virtual ProductStatue GetProductState(int id) = 0;
  virtual IProduct* GetProduct(int id) = 0;
  virtual int GetTotalProducts() const = 0;
};

}  // namespace ragshot::engine::store
