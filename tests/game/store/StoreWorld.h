/*
 * Builds stores in code for tests and gives typed access to save files. A StoreSetup holds the
 * choices, MakeStore copies them into a store and its products, and StoreWorld makes stores that
 * share its one wallet, so coins earned or spent through one are seen by the others. StoreRecorder
 * stands apart: it listens to a static event, so it hears about any store and not just one.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/data/FieldKey.h"
#include "game/engine/CoinsData.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/Store.h"
#include "game/engine/store/StoreContainer.h"
#include "runtime/storage/SaveFile.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// Records every store notification while it lives.
struct StoreRecorder : engine::store::IProductUpdated {
  struct Seen {
    int product;
    engine::store::StoreType type;
    int store;
    engine::store::ProductStatue statue;
    bool operator==(const Seen&) const = default;
  };
  std::vector<Seen> seen;
  StoreRecorder() { engine::store::Store::productUpdated().Subscribe(this); }
  // The event is static and was handed this object's address, so the recorder must leave it before
  // it dies.
  ~StoreRecorder() override { engine::store::Store::productUpdated().Unsubscribe(this); }
  void ProductUpdated(engine::store::IProduct* product, engine::store::StoreType type, int store,
                      engine::store::ProductStatue statue) override {
    // A notification without a product is kept as id -1, which no test product has, as their ids
    // count up from 0.
    seen.push_back({product ? product->id() : -1, type, store, statue});
  }
};

// How a test store is made: products P0.. firing "Shot<slot>_<i>" unless named.
struct StoreSetup {
  int products = 8;
  // Goes into the store's name, the default prefab names and BuildFields. Stores living in the
  // same test take different slots, as ClaimsWorld does with 0 for skins and 1 for shapes.
  int slot = 0;
  int storeId = 0;
  engine::store::StoreType type = engine::store::StoreType::Skin;
  bool first = true;
  std::vector<int> prices = {250, 500, 1000};
  // Product id -> videos it costs.
  std::vector<std::pair<int, int>> videos;
  // May be shorter than the product count: with slot 0 and one entry "A", P0 fires "A" and P1
  // falls back to "Shot0_1".
  std::vector<std::string> templates;
};

// A store built as the loader builds it, in the current data directory.
template <class S = engine::store::Store>
std::shared_ptr<S> MakeStore(std::shared_ptr<engine::CoinsData> coins, const StoreSetup& setup) {
  auto s = std::make_shared<S>();
  s->name = "TestStore" + std::to_string(setup.slot);
  s->type = setup.type;
  s->id = setup.storeId;
  s->m_IsProvideFirstProduct = setup.first;
  s->_coinsData = std::move(coins);
  s->_buyingPrices = setup.prices;
  for (int i = 0; i < setup.products; ++i) {
    auto p = std::make_shared<engine::store::ProductSO>();
    p->name = "P" + std::to_string(i);
    p->_prefab = static_cast<size_t>(i) < setup.templates.size()
                     ? rt::Prefab(setup.templates[static_cast<size_t>(i)])
                     : rt::Prefab("Shot" + std::to_string(setup.slot) + "_" + std::to_string(i));
    // An id outside the product range matches nothing, and for an id listed twice the later count
    // wins.
    for (auto [id, n] : setup.videos)
      if (id == i) {
        p->_rewardADS = true;
        p->_rewardADSToShow = n;
      }
    s->_products.push_back(p);
  }
  // Prices, wallet and products are all in place before the fields are built, and Awake runs last
  // on the complete store.
  s->BuildFields(setup.slot);
  s->Awake();
  return s;
}

// A fresh data directory, a wallet and stores.
struct StoreWorld {
  // Declared first, so it is built before the wallet and torn down after it.
  TestWorld w;
  std::shared_ptr<engine::CoinsData> coins = std::make_shared<engine::CoinsData>(0, 0);
  using Setup = StoreSetup;

  template <class S = engine::store::Store>
  std::shared_ptr<S> Make(const Setup& setup) {
    return MakeStore<S>(coins, setup);
  }
  std::shared_ptr<engine::store::Store> Make() { return Make(Setup{}); }

  static std::string File(const std::string& name) { return data::FieldKey<int>::FilePath(name); }
  template <class T>
  static void Save(const std::string& file, const std::string& key, T value) {
    rt::SaveFile::Save<T>(key, value, File(file));
  }
  template <class T>
  static T Saved(const std::string& file, const std::string& key, T fallback) {
    return rt::SaveFile::Load<T>(key, File(file), fallback);
  }
};

}  // namespace ragshot::test
