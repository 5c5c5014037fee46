#pragma once

#include "game/core/CoreInterfaces.h"
#include "game/engine/store/IProduct.h"

namespace ragshot::engine::store {

// Base of the items a store sells: a design-time asset whose id its store gives it.
class Product : public virtual core::IAsset, public IProduct {
 public:
  int id() const override { return _idProduct; }

 protected:
  int _idProduct = 0;
};

}  // namespace ragshot::engine::store
