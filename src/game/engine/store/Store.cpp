/*
 * Runs one store's products on top of its saved fields: what is owned, what is selected, how many
 * videos were shown and which product is the next target. Build has to make those fields before
 * Awake, which repairs bad data and then gives each product its id. BuyProduct takes the coins and
 * goes on to RewardProduct, which marks the product owned and tells the listeners. The purchase
 * counter and the update event are shared by all stores, so buying in one moves the price in the
 * others.
 */
#include "game/engine/store/Store.h"

#include <algorithm>

#include "game/engine/CoinsData.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"

namespace ragshot::engine::store {

namespace {

// A static inside the function is made on first use, so the one counter exists whenever a store
// asks for it.
data::FieldKey<int>& GlobalBoughts() {
  static data::FieldKey<int> field("TotalBoughts", "Global Stores", 0, true);
  return field;
}

}  // namespace

events::GameEvent<IProductUpdated>& Store::productUpdated() {
  static events::GameEvent<IProductUpdated> event;
  return event;
}

int Store::globalBoughts() { return GlobalBoughts().value(); }

void Store::BuildFields(int saveSlot) { Build(saveSlot, false); }
void Store::BuildUnlockedFields(int saveSlot) { Build(saveSlot, true); }

void Store::Build(int saveSlot, bool unlocked) {
  _id = saveSlot;
  // The shared counter is made afresh too, so a new data directory is read again.
  GlobalBoughts() = data::FieldKey<int>("TotalBoughts", "Global Stores", 0, true);
  // A store without products leaves its remaining fields as they were.
  if (_products.empty()) return;
  const std::string file = GetFileName();
  const int count = totalProducts();
  const bool first = m_IsProvideFirstProduct;
  // The third argument is the default used when nothing is saved. With 4 products, an unlocked
  // store starts at 4 bought; otherwise it starts at 1 if the first product is given, else at 0.
  m_TotalBoughts =
      data::FieldKey<int>("totalBoughts", file, unlocked ? count : (first ? 1 : 0), true);
  m_NextStoreID = data::FieldKey<int>("nextStoreID", file, unlocked ? 0 : 5, true);
  m_PercentToNextSkin = data::FieldKey<float>("percentToNextSkin", file, 0, true);
  m_IdSelectedProduct =
      data::FieldKey<int>("idSelectedProduct", file, unlocked || first ? 0 : -1, true);
  // Defaults only: inserting a missing element writes nothing, so a fresh store leaves no file.
  m_IsBoughtProducts = data::FieldArray<bool>("BoughtProducts", file, 0, true);
  m_TotalADSShowed = data::FieldArray<int>("totalADSShowed", file, 0, true);
  for (int i = 0; i < count; ++i) {
    const bool given = unlocked || (i == 0 && first);
    m_IsBoughtProducts.InsertSortedElement(i, given);
    // A given product carries the same mark that RemoveADSOnProduct writes.
    m_TotalADSShowed.InsertSortedElement(i, given ? kADSDone : 0);
  }
}

void Store::Awake() {
  if (_products.empty()) return;
  // Comes before Initialize, because a product may read its state there and must see the repaired
  // selection.
  Validate();
  for (int i = 0; i < totalProducts(); ++i)
    if (_products[static_cast<size_t>(i)]) _products[static_cast<size_t>(i)]->Initialize(this, i);
}

std::string Store::Describe() const {
  const std::string file = "Store" + std::to_string(_id);
  return name.empty() ? "Store \"" + file + "\""
                      : "Store \"" + name + "\" (save file " + file + ")";
}

// Repairs prices and the saved selection, logging each repair. A bad next-skin target is only
// logged, because GetNextClaimProduct draws another by itself.
void Store::Validate() {
  // A negative price would pay the player for buying: it costs what the entry before it does.
  for (size_t i = 0; i < _buyingPrices.size(); ++i) {
    if (_buyingPrices[i] >= 0) continue;
    int fallback = 0;
    // The test runs before the step down, so the unsigned index stops after 0. Prices 100, -5, -7
    // become 100, 100, 100; a negative first entry has nothing before it and costs 0.
    for (size_t j = i; j-- > 0;)
      if (_buyingPrices[j] >= 0) {
        fallback = _buyingPrices[j];
        break;
      }
    rt::Log::Error(Describe() + ": _buyingPrices[" + std::to_string(i) + "] is " +
                   std::to_string(_buyingPrices[i]) + " and must not be negative; it costs " +
                   std::to_string(fallback) + " instead");
    _buyingPrices[i] = fallback;
  }

  const int count = totalProducts();
  const int selected = m_IdSelectedProduct.value();
  std::string problem;
  // -1 stands for nothing selected and is valid.
  if (selected < -1 || selected >= count) {
    problem = "names product " + std::to_string(selected) + " as selected but holds " +
              std::to_string(count) + " products";
  } else if (selected >= 0 && (!IsBought(selected) || ProductWithADS(selected))) {
    problem = "has product " + std::to_string(selected) + " selected but it is locked";
  }
  if (!problem.empty()) {
    const int fallback = IsBought(0) ? 0 : -1;
    rt::Log::Error(Describe() + " " + problem + "; " +
                   (fallback == 0 ? "product 0 is selected instead" : "nothing is selected"));
    m_IdSelectedProduct.SetValue(fallback);
  }

  // The default target (5) may lie beyond a small store: only a saved one is a fault.
  const int next = m_NextStoreID.value();
  if (next >= count && m_NextStoreID.hasValue())
    rt::Log::Error(Describe() + " names product " + std::to_string(next) +
                   " as the next-skin target but holds " + std::to_string(count) +
                   " products; another target is chosen");
}

// Gives false so that a bool caller can log and refuse in a single return.
bool Store::LogOutOfRange(int id) const {
  rt::Log::Error("The id is out of array lenght: ID " + std::to_string(id) +
                 ", Array Lenght: " + std::to_string(totalProducts()));
  return false;
}

// The price follows the purchases made in all stores, not the product. With prices 100, 200, 300
// and five purchases, the index 5 is clamped to 2 and gives 300, so the last entry holds for every
// later purchase.
int Store::buyingCost() const {
  if (_buyingPrices.empty()) return 0;
  const int last = static_cast<int>(_buyingPrices.size()) - 1;
  return _buyingPrices[static_cast<size_t>(std::clamp(globalBoughts(), 0, last))];
}

// A bad id is logged and gives null, where GetProductState throws. An empty slot gives null
// without a log line.
IProduct* Store::GetProduct(int id) {
  if (!InRange(id)) {
    LogOutOfRange(id);
    return nullptr;
  }
  return _products[static_cast<size_t>(id)].get();
}

bool Store::IsBought(int id) const { return InRange(id) && m_IsBoughtProducts[id]; }

ProductStatue Store::GetProductState(int id) {
  if (!InRange(id))
    throw rt::ArgumentOutOfRangeException("The id is out of array lenght: ID " +
                                          std::to_string(id) +
                                          ", Array Lenght: " + std::to_string(totalProducts()));
  // Tested before the bought flag, so a selected product never reads as merely bought.
  if (m_IdSelectedProduct.value() == id) return ProductStatue::Selected;
  return m_IsBoughtProducts[id] ? ProductStatue::Bought : ProductStatue::ForBuy;
}

// Being owned is not enough: a product with videos still due is refused, and so is the one already
// selected.
bool Store::AllowSelect(int id) {
  if (!InRange(id)) return LogOutOfRange(id);
  IProduct* product = _products[static_cast<size_t>(id)].get();
  return product && m_IsBoughtProducts[id] && m_IdSelectedProduct.value() != id &&
         product->AllowSelect() && !ProductWithADS(id);
}

// Tells whether the coins would buy anything at all; products priced in videos do not count.
bool Store::AllowBuy() {
  if (!_coinsData || _coinsData->totalCoins() < buyingCost()) return false;
  for (int i = 0; i < totalProducts(); ++i) {
    IProduct* product = _products[static_cast<size_t>(i)].get();
    if (product && !product->rewardedADS() && GetProductState(i) == ProductStatue::ForBuy)
      return true;
  }
  return false;
}

// Looks at the product alone. BuyProduct checks the coins itself, which lets RewardProduct share
// this test.
bool Store::AllowBuy(int id) {
  if (!InRange(id)) return LogOutOfRange(id);
  IProduct* product = _products[static_cast<size_t>(id)].get();
  return product && !m_IsBoughtProducts[id] && product->AllowBuy();
}

bool Store::BuyProduct(int id) {
  if (!_coinsData) return false;
  // Read once, before the purchase counter moves, because that counter decides the price.
  const int cost = buyingCost();
  if (_coinsData->totalCoins() < cost) return false;
  // Checked before paying: coins must never go for a product that cannot be had.
  if (!AllowBuy(id)) return false;
  if (!_coinsData->MinusCoins(cost)) return false;
  // Counted here and not in RewardProduct, so a product given as a reward leaves the price alone.
  GlobalBoughts().SetValue(globalBoughts() + 1);
  RewardProduct(id);
  return true;
}

bool Store::RewardProduct(int id) {
  // An owned product stops here, so it is not counted twice.
  if (!AllowBuy(id)) return false;
  m_IsBoughtProducts[id] = true;
  m_TotalBoughts.SetValue(totalBoughts() + 1);
  IProduct* product = _products[static_cast<size_t>(id)].get();
  product->Buy();
  Notify(product, ProductStatue::Bought);
  return true;
}

// Neither tests AllowSelect nor deselects the earlier product; a caller who needs a single
// selected product sees to both first.
void Store::SelectProduct(int id) {
  if (!InRange(id)) {
    LogOutOfRange(id);
    return;
  }
  m_IdSelectedProduct.SetValue(id);
  IProduct* product = _products[static_cast<size_t>(id)].get();
  if (!product) return;
  product->Selected();
  Notify(product, ProductStatue::Selected);
}

bool Store::DeselectProduct() {
  const int selected = m_IdSelectedProduct.value();
  if (!InRange(selected)) return false;
  IProduct* product = _products[static_cast<size_t>(selected)].get();
  if (product) {
    product->Deselect();
    Notify(product, ProductStatue::Bought);
  }
  m_IdSelectedProduct.SetValue(-1);
  return true;
}

// True while videos are still due: with 3 required, 2 shown gives true and 3 shown gives false.
bool Store::ProductWithADS(int id) {
  if (!InRange(id)) return false;
  IProduct* product = _products[static_cast<size_t>(id)].get();
  return product && product->rewardedADS() && m_TotalADSShowed[id] < product->rewardsToProvide();
}

void Store::OnShowedADS(int id) {
  if (!InRange(id)) {
    LogOutOfRange(id);
    return;
  }
  m_TotalADSShowed[id] = m_TotalADSShowed[id] + 1;
}

void Store::RemoveADSOnProduct(int id) {
  if (!InRange(id)) {
    LogOutOfRange(id);
    return;
  }
  m_TotalADSShowed[id] = kADSDone;
}

int Store::TotalADSShowed(int id) {
  if (!InRange(id)) return 0;
  return m_TotalADSShowed[id];
}

// Ids neither bought nor selected, in list order. Passing -1 leaves out none, since ids start at
// 0.
std::vector<int> Store::ForBuyIds(int except) const {
  std::vector<int> ids;
  for (int i = 0; i < totalProducts(); ++i)
    if (i != except && !m_IsBoughtProducts[i] && m_IdSelectedProduct.value() != i) ids.push_back(i);
  return ids;
}

// Repeated calls keep giving the saved target while it is for sale; otherwise one is drawn at
// random and saved. Null when everything is bought.
IProduct* Store::GetNextClaimProduct() {
  const int count = totalProducts();
  if (totalBoughts() >= count) return nullptr;
  const int next = m_NextStoreID.value();
  // An id of 0 or below counts as no target and leads to a new draw.
  if (next > 0 && next < count && GetProductState(next) == ProductStatue::ForBuy)
    return _products[static_cast<size_t>(next)].get();
  // With one product left it may be the remembered one: it is the only choice.
  std::vector<int> candidates = ForBuyIds(totalBoughts() + 1 == count ? -1 : next);
  if (candidates.empty()) return nullptr;
  const int pick =
      candidates[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(candidates.size())))];
  m_NextStoreID.SetValue(pick);
  return _products[static_cast<size_t>(pick)].get();
}

float Store::AddProgressToNextSkin(float progress) {
  // A bar at 0.8 with 0.5 added stops at 1, and the surplus is dropped.
  const float bar = std::clamp(percentToNextSkin() + progress, 0.0f, 1.0f);
  m_PercentToNextSkin.SetValue(bar);
  return bar;
}

void Store::ResetProgressToNextSkin() {
  // With -1 the next claim draws afresh and leaves out no id.
  m_NextStoreID.SetValue(-1);
  m_PercentToNextSkin.SetValue(0);
}

// Leaves out the saved target, then saves its own pick as the new one, so the next call passes
// over that product. Null when the target is the only one left.
IProduct* Store::GetProductForPrize() {
  if (totalBoughts() >= totalProducts()) return nullptr;
  std::vector<int> candidates = ForBuyIds(m_NextStoreID.value());
  if (candidates.empty()) return nullptr;
  const int pick =
      candidates[static_cast<size_t>(rt::Random::Range(0, static_cast<int>(candidates.size())))];
  m_NextStoreID.SetValue(pick);
  return _products[static_cast<size_t>(pick)].get();
}

void Store::RefreshProducts() {
  for (auto& product : _products)
    if (product) product->UpdateState();
}

// Listeners get the store's id field here, not the save slot kept in _id.
void Store::Notify(IProduct* product, ProductStatue statue) {
  const StoreType kind = type;
  const int storeId = id;
  productUpdated().Invoke(
      [&](IProductUpdated* listener) { listener->ProductUpdated(product, kind, storeId, statue); });
}

}  // namespace ragshot::engine::store
