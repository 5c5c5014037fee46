/*
 * Builds the stores and the container that groups them from JSON, and makes the container
 * available in environment scenes. The container fetches its stores by name; a store reads its
 * products and fetches its coin data. The scene hook then gets the container and passes it to an
 * injector object, which needs the loaders of RegisterStoreAssets to be in place by the time the
 * hook runs.
 */
#include "content/data/StoreAssets.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/MonoInjector.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/StoreContainer.h"
#include "game/engine/store/StoreShapes.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::content {

using data::AssetDatabase;
using data::AssetReader;
using engine::store::ProductSO;
using engine::store::Store;
using engine::store::StoreContainer;
using engine::store::StoreType;

namespace {

// There is no return after the last line, so the function relies on Fail not returning.
StoreType ReadType(const AssetReader& r, const char* field) {
  const std::string type = r.String(field);
  if (type == "Skin") return StoreType::Skin;
  if (type == "Shape") return StoreType::Shape;
  r.Fail(field, "is '" + type + "'; expected Skin or Shape");
}

std::shared_ptr<ProductSO> ReadProduct(const AssetReader& r) {
  auto p = std::make_shared<ProductSO>();
  p->name = r.String("name");
  p->_prefab = rt::Prefab(r.String("_prefab"));
  // The template is looked up at once, so prefabs have to be registered before a store is read;
  // one added later would still be reported as missing.
  if (!rt::Prefabs::Has(p->_prefab.name()))
    r.Fail("_prefab", "names the template '" + p->_prefab.name() + "', which does not exist");
  p->_rewardADS = r.Bool("_rewardADS", false);
  p->_rewardADSToShow = r.Int("_rewardADSToShow", 0);
  // For a product priced in videos the default count of 0 is refused, so the field must be given.
  // For other products the count is not checked.
  if (p->_rewardADS && p->_rewardADSToShow < 1)
    r.Fail("_rewardADSToShow", "must be at least 1 for a product priced in videos");
  return p;
}

// "class" picks the store's rules: "Store" (the default) or "StoreShapes". A store is built
// with every product owned when "unlocked" is set.
std::shared_ptr<Store> ReadStore(const AssetReader& r, const std::string& name) {
  const std::string kind = r.String("class", "Store");
  std::shared_ptr<Store> s;
  if (kind == "Store")
    s = std::make_shared<Store>();
  else if (kind == "StoreShapes")
    s = std::make_shared<engine::store::StoreShapes>();
  else
    r.Fail("class", "is '" + kind + "'; expected Store or StoreShapes");
  s->name = name;
  s->title = r.String("title", "");
  s->type = ReadType(r, "type");
  s->id = r.Int("id");
  s->m_IsProvideFirstProduct = r.Bool("m_IsProvideFirstProduct", true);
  s->_buyingPrices = r.IntArray("_buyingPrices");
  if (s->_buyingPrices.empty()) r.Fail("_buyingPrices", "must hold at least one price");
  for (const AssetReader& p : r.Children("_products")) s->_products.push_back(ReadProduct(p));
  if (s->_products.empty()) r.Fail("_products", "must hold at least one product");
  s->_coinsData = AssetDatabase::Get<engine::CoinsData>(r.String("_coinsData"));
  // Building comes last, once the products, prices and coin data are set. Both calls take _id,
  // which is a separate number from id, the store's place in its group.
  if (r.Bool("unlocked", false))
    s->BuildUnlockedFields(r.Int("_id"));
  else
    s->BuildFields(r.Int("_id"));
  return s;
}

void ReadGroup(const AssetReader& r, StoreContainer::Group& group, StoreType expected) {
  if (ReadType(r, "type") != expected)
    r.Fail("type", std::string("must be ") + engine::store::ToString(expected));
  int index = 0;
  for (const std::string& name : r.StringArray("stores")) {
    auto store = AssetDatabase::Get<Store>(name);
    if (store->type != expected)
      r.Fail("stores", "lists '" + name + "', a " + engine::store::ToString(store->type) +
                           " store, among the " + engine::store::ToString(expected) + " stores");
    // A store's id must equal its place, counted from 0: ids 0, 1, 2 pass, while 0, 2 is reported
    // at place 1. A store listed twice is caught too, as its id cannot match two places.
    if (store->id != index)
      r.Fail("stores", "lists '" + name + "' at place " + std::to_string(index) +
                           " but its id is " + std::to_string(store->id));
    group.stores.push_back(std::move(store));
    ++index;
  }
}

}  // namespace

void RegisterStoreAssets() {
  // The loader is handed the reader only; the asset's name is its file's stem.
  AssetDatabase::Register<Store>([](const AssetReader& r) {
    // "data/SkinStore0.json" loses the part up to the last slash, then the part from the last dot,
    // and leaves "SkinStore0". The slash is handled first so that a dot in a folder name cannot
    // cut the result.
    std::string name = r.file();
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(dot);
    return ReadStore(r, name);
  });
  AssetDatabase::Register<StoreContainer>([](const AssetReader& r) {
    auto c = std::make_shared<StoreContainer>();
    ReadGroup(r.Child("m_SkinsStore"), c->m_SkinsStore, StoreType::Skin);
    ReadGroup(r.Child("m_ShapeStore"), c->m_ShapeStore, StoreType::Shape);
    // The shape group may be empty; the skin group may not.
    if (c->m_SkinsStore.stores.empty()) r.Fail("m_SkinsStore", "must list at least one store");
    return c;
  });
}

void RegisterStoreInjector() {
  // The container is fetched when the hook runs, not when it is added. On failure the hook logs
  // and returns before it creates an object, so the scene gets no injector.
  EnvironmentSceneHooks::Add([](EnvironmentScene&) {
    std::shared_ptr<StoreContainer> container;
    try {
      container = AssetDatabase::Get<StoreContainer>(assets::kStoreContainer);
    } catch (const std::exception& e) {
      rt::Log::Error(std::string("Store: ") + e.what());
      return;
    }
    rt::GameObject* go = rt::GameObject::Create("MonoInjector");
    // The injector receives a plain pointer and the local shared pointer ends with this call, so
    // another owner has to keep the container alive.
    go->AddComponent<main::DI::MonoInjector>()->m_Dependencies = {container.get()};
  });
}

}  // namespace ragshot::content
