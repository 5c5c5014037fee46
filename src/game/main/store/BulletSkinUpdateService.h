#pragma once

#include "game/engine/store/IProductUpdated.h"
#include "runtime/core/Event.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::main::store {

// Tells the player which template to fire: the selected skin's (the selected shape's on bomb
// levels), and the new one whenever another of that kind is selected.
class BulletSkinUpdateService : public engine::store::IProductUpdated {
 public:
  explicit BulletSkinUpdateService(bool isBombLevel);
  ~BulletSkinUpdateService() override;
  BulletSkinUpdateService(const BulletSkinUpdateService&) = delete;
  BulletSkinUpdateService& operator=(const BulletSkinUpdateService&) = delete;

  // Reads the selected product of the level's kind and reports its template.
  void PrefabInit();
  void ProductUpdated(engine::store::IProduct* product, engine::store::StoreType type, int storeID,
                      engine::store::ProductStatue statue) override;

  rt::Event<const rt::Prefab&>& onSkinUpdate() { return _onSkinUpdate; }
  const rt::Prefab& bullet() const { return _bullet; }
  engine::store::StoreType kind() const;

 private:
  void Report();

  rt::Prefab _bullet;
  bool _isBombLevel = false;
  rt::Event<const rt::Prefab&> _onSkinUpdate;
};

}  // namespace ragshot::main::store
