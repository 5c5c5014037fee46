/*
 * Follows the store's selection and keeps the shot template that goes with it. The constructor
 * subscribes and reads the current product; later selections arrive through ProductUpdated. Both
 * paths store the template in _bullet and end in Report.
 */
#include "game/main/store/BulletSkinUpdateService.h"

#include <exception>
#include <string>

#include "game/engine/DIContainer.h"
#include "game/engine/store/IStoreContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "runtime/core/Log.h"

namespace ragshot::main::store {

using engine::store::IStoreContainer;
using engine::store::ProductSO;
using engine::store::ProductStatue;
using engine::store::StoreType;

BulletSkinUpdateService::BulletSkinUpdateService(bool isBombLevel) : _isBombLevel(isBombLevel) {
  engine::store::Store::productUpdated().Subscribe(this);
  // Nobody can have subscribed to onSkinUpdate yet, so this first template is not announced. A
  // listener reads it from bullet() or calls PrefabInit again after subscribing.
  PrefabInit();
}

BulletSkinUpdateService::~BulletSkinUpdateService() {
  engine::store::Store::productUpdated().Unsubscribe(this);
}

StoreType BulletSkinUpdateService::kind() const {
  return _isBombLevel ? StoreType::Shape : StoreType::Skin;
}

void BulletSkinUpdateService::PrefabInit() {
  auto* container = engine::DI::DIContainer::GetAsSingle<IStoreContainer>();
  if (!container) return;
  try {
    auto* product = dynamic_cast<ProductSO*>(container->GetCurrentProduct(kind()));
    // A product of another class or without a template leaves _bullet as it was.
    if (!product || !product->prefab()) return;
    _bullet = product->prefab();
  } catch (const std::exception& e) {
    // Nothing of this kind to choose from: the level's own template stays. Said once.
    static bool told = false;
    if (!told)
      rt::Log::Warning(std::string("BulletSkinUpdateService: ") + e.what() +
                       " The level's own shot template is fired.");
    told = true;
    return;
  }
  Report();
}

void BulletSkinUpdateService::ProductUpdated(engine::store::IProduct* product, StoreType type,
                                             int /*storeID*/, ProductStatue statue) {
  // Purchases and other status changes are ignored, as is a selection in the store this level does
  // not fire from.
  if (statue != ProductStatue::Selected || type != kind()) return;
  auto* so = dynamic_cast<ProductSO*>(product);
  if (!so || !so->prefab()) return;
  _bullet = so->prefab();
  Report();
}

void BulletSkinUpdateService::Report() {
  if (!_onSkinUpdate.empty()) _onSkinUpdate.Invoke(_bullet);
}

}  // namespace ragshot::main::store
