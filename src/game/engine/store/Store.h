#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/core/GameEvent.h"
#include "game/data/FieldArray.h"
#include "game/data/FieldKey.h"
#include "game/engine/store/IProductUpdated.h"
#include "game/engine/store/IStore.h"
#include "game/engine/store/Product.h"

namespace ragshot::engine {
class CoinsData;
}

namespace ragshot::engine::store {

// One store: its products, their coin price (which rises with the coin purchases made in all
// stores), and what the player has of them, saved in "Store" + save slot: bought flags, the
// selected product, videos watched per video-priced product, and the next-skin bar with the
// product it fills towards. Every change is told to the IProductUpdated listeners of all
// stores.
class Store : public core::IData, public IStore, public core::IUnlock {
 public:
  // A video counter at this value owes no more videos.
  static constexpr int kADSDone = 128;

  Store() = default;
  ~Store() override = default;

  // The listeners of every store.
  static events::GameEvent<IProductUpdated>& productUpdated();
  // Coin purchases in all stores ("TotalBoughts" in "Global Stores").
  static int globalBoughts();

  // Builds the saved fields (defaults only; nothing is written) of save slot `saveSlot`.
  void BuildFields(int saveSlot);
  // The saved fields of a store whose products are all owned.
  void BuildUnlockedFields(int saveSlot);

  void Awake() override;
  void ResetData(int id) override { BuildFields(id); }
  void Unlock() override { BuildUnlockedFields(_id); }
  std::string GetFileName() override { return "Store" + std::to_string(_id); }

  int buyingCost() const;
  float percentToNextSkin() const { return m_PercentToNextSkin.value(); }
  int totalProducts() const { return static_cast<int>(_products.size()); }
  int GetTotalProducts() const override { return totalProducts(); }
  int totalBoughts() const { return m_TotalBoughts.value(); }
  int GetIDSelectedProduct() const { return m_IdSelectedProduct.value(); }
  // The product, or null (with one log line) for an id outside the store.
  IProduct* GetProduct(int id) override;
  ProductStatue GetProductState(int id) override;
  virtual bool AllowSelect(int id);
  // Affordable, and some product not priced in videos is for sale.
  virtual bool AllowBuy();
  virtual bool AllowBuy(int id);
  // Pays buyingCost for a product that is for sale; false (and nothing paid) otherwise.
  bool BuyProduct(int id);
  // Gives a product for free.
  bool RewardProduct(int id);
  void SelectProduct(int id);
  bool DeselectProduct();
  // Priced in videos and some still owed.
  bool ProductWithADS(int id);
  void OnShowedADS(int id);
  void RemoveADSOnProduct(int id);
  int TotalADSShowed(int id);
  bool IsBought(int id) const;
  // The product the next-skin bar fills towards; null when none is left to give.
  virtual IProduct* GetNextClaimProduct();
  // Raises the bar (capped at 1) and returns it.
  float AddProgressToNextSkin(float progress);
  void ResetProgressToNextSkin();
  int nextStoreID() const { return m_NextStoreID.value(); }
  // A product for the key-prize screen's best prize, which becomes the next-skin target too.
  IProduct* GetProductForPrize();
  void RefreshProducts();

  // Designer values.
  std::string name;   // the asset's name, for log lines
  std::string title;  // what its tab says
  StoreType type = StoreType::Skin;
  int id = 0;   // index within its kind
  int _id = 0;  // save slot
  std::shared_ptr<CoinsData> _coinsData;
  std::vector<int> _buyingPrices;
  std::vector<std::shared_ptr<Product>> _products;
  bool m_IsProvideFirstProduct = true;

 protected:
  bool InRange(int id) const { return id >= 0 && id < totalProducts(); }
  // The out-of-range line; false.
  bool LogOutOfRange(int id) const;
  void Notify(IProduct* product, ProductStatue statue);
  std::vector<int> ForBuyIds(int except) const;

 private:
  void Build(int saveSlot, bool unlocked);
  // Mends what a save file (or the price table) holds that the store cannot use.
  void Validate();
  std::string Describe() const;

  data::FieldKey<int> m_NextStoreID;
  data::FieldKey<float> m_PercentToNextSkin;
  data::FieldKey<int> m_IdSelectedProduct;
  data::FieldArray<bool> m_IsBoughtProducts;
  data::FieldArray<int> m_TotalADSShowed;
  data::FieldKey<int> m_TotalBoughts;
};

}  // namespace ragshot::engine::store
