#pragma once

#include "game/engine/store/StoreTypes.h"

namespace ragshot::engine::store {

class IProduct;

// The stores of both kinds as the screens and the player reach them through the registry.
class IStoreContainer {
 public:
  virtual ~IStoreContainer() = default;
  // Selects a product so that it is the only selected one of its kind; false (and no change)
  // when it may not be selected.
  virtual bool SelectProduct(StoreType type, int storeID, int idProduct) = 0;
  // The selected product of the kind. Throws rt::InvalidOperationException when none is.
  virtual IProduct* GetCurrentProduct(StoreType type) = 0;
};

}  // namespace ragshot::engine::store
