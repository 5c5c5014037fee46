#pragma once

#include "game/engine/store/Store.h"

namespace ragshot::engine::store {

// The bombs' shapes: the next one given is always the lowest still for sale, and nothing is
// remembered.
class StoreShapes : public Store {
 public:
  IProduct* GetNextClaimProduct() override;
};

}  // namespace ragshot::engine::store
