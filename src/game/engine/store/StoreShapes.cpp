/*
 * Scans upwards from id 0 and returns the first ForBuy product, or null once purchases reach the
 * product count.
 */
#include "game/engine/store/StoreShapes.h"

namespace ragshot::engine::store {

IProduct* StoreShapes::GetNextClaimProduct() {
  if (_products.empty() || totalBoughts() >= totalProducts()) return nullptr;
  for (int i = 0; i < totalProducts(); ++i)
    if (GetProductState(i) == ProductStatue::ForBuy) return _products[static_cast<size_t>(i)].get();
  return nullptr;
}

}  // namespace ragshot::engine::store
