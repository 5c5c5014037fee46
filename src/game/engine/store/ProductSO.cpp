/*
 * Mirrors the state the store reports for a product and raises an event only when it changes.
 */
#include "game/engine/store/ProductSO.h"

#include "game/engine/store/IStore.h"

namespace ragshot::engine::store {

void ProductSO::Initialize(IStore* store, int id) {
  _idProduct = id;
  _store = store;
  UpdateState();
}

bool ProductSO::UpdateState() {
  if (!_store) return false;
  return ChangeState(_store->GetProductState(_idProduct));
}

bool ProductSO::ChangeState(ProductStatue newState) {
  if (newState == state) return false;
  // Stored before the event, so handlers already see the new state.
  state = newState;
  _handleStateChanged.Invoke(newState);
  return true;
}

}  // namespace ragshot::engine::store
