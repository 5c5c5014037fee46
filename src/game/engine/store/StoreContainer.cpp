/*
 * Finds stores by kind and index, and moves the selection within a kind by deselecting across its
 * whole group before selecting in one store. Requests naming a store go through GetStore, so an
 * unknown index is logged and refused, while an unknown kind throws from GetGroup. Inject puts the
 * container in the registry and the destructor takes it out again.
 */
#include "game/engine/store/StoreContainer.h"

#include <string>

#include "game/engine/DIContainer.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"

namespace ragshot::engine::store {

using engine::DI::DIContainer;

StoreContainer::~StoreContainer() {
  // The registry does not own what it holds: it must not hand out a container that is gone.
  if (DIContainer::GetAsSingle<IStoreContainer>() == this)
    DIContainer::ResetSingleton<IStoreContainer>();
}

void StoreContainer::Inject() { DIContainer::RegisterAsSingle<IStoreContainer>(this); }

StoreContainer::Group& StoreContainer::GetGroup(StoreType type) {
  switch (type) {
    case StoreType::Skin:
      return m_SkinsStore;
    case StoreType::Shape:
      return m_ShapeStore;
  }
  throw rt::ArgumentOutOfRangeException("There is no skins with this type!!!");
}

Store* StoreContainer::GetStore(StoreType type, int storeID) {
  Group& group = GetGroup(type);
  if (storeID < 0 || storeID >= static_cast<int>(group.stores.size())) {
    rt::Log::Error(std::string("StoreContainer: there is no ") + ToString(type) + " store " +
                   std::to_string(storeID) + "; the kind holds " +
                   std::to_string(group.stores.size()));
    return nullptr;
  }
  // The slot itself may hold null, so callers test the result even for an index in range.
  return group.stores[static_cast<size_t>(storeID)].get();
}

bool StoreContainer::SelectProduct(StoreType type, int storeID, int idProduct) {
  Store* store = GetStore(type, storeID);
  if (!store || !store->AllowSelect(idProduct)) return false;
  // AllowSelect has already passed, so a refused request leaves the kind's current selection as it
  // was.
  for (auto& other : GetGroup(type).stores)
    if (other) other->DeselectProduct();
  store->SelectProduct(idProduct);
  return true;
}

bool StoreContainer::DeselectProduct(StoreType type, int storeID) {
  Store* store = GetStore(type, storeID);
  return store && store->DeselectProduct();
}

bool StoreContainer::AllowSelect(StoreType type, int storeID, int idProduct) {
  Store* store = GetStore(type, storeID);
  return store && store->AllowSelect(idProduct);
}

IProduct* StoreContainer::GetCurrentProduct(StoreType type) {
  for (auto& store : GetGroup(type).stores) {
    if (!store) continue;
    const int selected = store->GetIDSelectedProduct();
    // The first store with an id in range wins: with 5 products, 0 to 4 pass, while -1 or 5 moves
    // on to the next store.
    if (selected >= 0 && selected < store->totalProducts()) return store->GetProduct(selected);
  }
  throw rt::InvalidOperationException("Ops!! No product selected!...");
}

}  // namespace ragshot::engine::store
