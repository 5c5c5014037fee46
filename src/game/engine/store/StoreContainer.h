#pragma once

#include <memory>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/engine/IDependency.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/Store.h"

namespace ragshot::engine::store {

// Every store, grouped by kind. It keeps one selected product per kind across the kind's
// stores, and is what the registry hands out as the IStoreContainer.
class StoreContainer : public virtual core::IAsset,
                       public engine::DI::IDependency,
                       public IStoreContainer {
 public:
  struct Group {
    StoreType type = StoreType::Skin;
    std::vector<std::shared_ptr<Store>> stores;
  };

  ~StoreContainer() override;

  void Inject() override;

  bool SelectProduct(StoreType type, int storeID, int idProduct) override;
  bool DeselectProduct(StoreType type, int storeID);
  bool AllowSelect(StoreType type, int storeID, int idProduct);
  IProduct* GetCurrentProduct(StoreType type) override;

  // Throws rt::ArgumentOutOfRangeException for a kind that is neither.
  Group& GetGroup(StoreType type);
  // Null (with one log line) for an id outside the group.
  Store* GetStore(StoreType type, int storeID);

  Group m_SkinsStore{StoreType::Skin, {}};
  Group m_ShapeStore{StoreType::Shape, {}};
};

}  // namespace ragshot::engine::store
