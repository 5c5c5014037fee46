/*
 * Exercises stores and their container: ownership, prices, video products, selection, the
 * next-product bar and loading from saves. A test writes any saved values first, builds a store
 * through StoreWorld, calls it, and then reads product states, the wallet, saved keys or the
 * notifications caught by a StoreRecorder. Stores share one wallet and one global purchase count,
 * while a selection that spans several stores goes through StoreContainer.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "game/engine/DIContainer.h"
#include "game/engine/store/StoreShapes.h"
#include "game/store/StoreWorld.h"
#include "runtime/core/Exceptions.h"

namespace ragshot {
namespace {

using engine::store::IStoreContainer;
using engine::store::ProductSO;
using engine::store::ProductStatue;
using engine::store::Store;
using engine::store::StoreContainer;
using engine::store::StoreShapes;
using engine::store::StoreType;
using Seen = test::StoreRecorder::Seen;

TEST(Store, ANewEightProductStoreGivesTheFirstAndTargetsProductFive) {
  test::StoreWorld sw;
  auto store = sw.Make();
  EXPECT_EQ(store->GetProductState(0), ProductStatue::Selected);
  for (int i = 1; i < 8; ++i) EXPECT_EQ(store->GetProductState(i), ProductStatue::ForBuy) << i;
  EXPECT_EQ(store->totalBoughts(), 1);
  EXPECT_EQ(static_cast<ProductSO*>(store->GetProduct(0))->state, ProductStatue::Selected);
  EXPECT_EQ(static_cast<ProductSO*>(store->GetProduct(3))->state, ProductStatue::ForBuy);
  // Loading writes nothing.
  EXPECT_FALSE(std::filesystem::exists(sw.File("Store0")));
  // Asked twice on purpose: reading the target must not move it on.
  EXPECT_EQ(store->GetNextClaimProduct()->id(), 5);
  EXPECT_EQ(store->GetNextClaimProduct()->id(), 5);
}

TEST(Store, AThreeProductStorePicksARandomTargetAndRemembersIt) {
  test::StoreWorld sw;
  auto store = sw.Make({.products = 3});
  EXPECT_EQ(sw.w.CountLogged("TestStore0"), 0) << "the default target beyond it is no fault";
  int target = store->GetNextClaimProduct()->id();
  EXPECT_TRUE(target == 1 || target == 2) << target;
  // The fallback -9 can never equal a target of 1 or 2, so a key that was not written fails here.
  EXPECT_EQ(sw.Saved("Store0", "nextStoreID", -9), target);
  EXPECT_EQ(store->GetNextClaimProduct()->id(), target);
  // Once it is owned another one is chosen; with every product owned there is none.
  store->RewardProduct(target);
  // Product 0 is owned from the start, so the candidates are 1 and 2, and 3 - target names the
  // other one: 3 - 1 = 2 and 3 - 2 = 1.
  EXPECT_EQ(store->GetNextClaimProduct()->id(), 3 - target);
  store->RewardProduct(3 - target);
  EXPECT_EQ(store->GetNextClaimProduct(), nullptr);
}

TEST(Store, TheLastUnownedProductIsTheTargetEvenWhenItWasRemembered) {
  test::StoreWorld sw;
  auto store = sw.Make({.products = 3});
  // Remembered but not for sale any more: a product the target may not repeat.
  test::StoreWorld::Save("Store0", "nextStoreID", 1);
  // Uses slot 0 again, so it loads the target 1 saved just above. Rewarding product 1 makes that
  // target stale and leaves only product 2.
  auto fresh = sw.Make({.products = 3});
  fresh->RewardProduct(1);
  EXPECT_EQ(fresh->GetNextClaimProduct()->id(), 2);
}

TEST(Store, TheCostFollowsThePurchasesOfAllStoresAndStopsAtTheLastPrice) {
  test::StoreWorld sw;
  // Written before Make, because the store takes the count from the save. With 7 purchases and the
  // prices 250, 500 and 1000, the index stops at the last entry, so the cost is 1000.
  test::StoreWorld::Save("Global Stores", "TotalBoughts", 7);
  auto store = sw.Make();
  EXPECT_EQ(Store::globalBoughts(), 7);
  EXPECT_EQ(store->buyingCost(), 1000);

  // The lower count is picked up by the stores made after it: one purchase means the second price,
  // 500. The purchase below makes the count 2, which is the third price, 1000.
  test::StoreWorld::Save("Global Stores", "TotalBoughts", 1);
  auto other = sw.Make({.slot = 1});
  auto second = sw.Make({.slot = 2, .storeId = 1});
  EXPECT_EQ(other->buyingCost(), 500);
  sw.coins->AddCoins(500);
  ASSERT_TRUE(other->BuyProduct(2));
  // One purchase raises the price in every store; a reward does not.
  EXPECT_EQ(second->buyingCost(), 1000);
  second->RewardProduct(3);
  EXPECT_EQ(Store::globalBoughts(), 2);
  EXPECT_EQ(test::StoreWorld::Saved("Global Stores", "TotalBoughts", 0), 2);
}

TEST(Store, BuyingTakesExactlyTheCostAndOneCoinLessIsRefused) {
  test::StoreWorld sw;
  auto store = sw.Make();
  // No purchases yet means the first price, 250, so 249 is one coin short.
  sw.coins->AddCoins(249);
  // Subscribed after the store is made, so it holds only what the two purchase attempts send. The
  // refused one must leave it empty.
  test::StoreRecorder recorder;
  EXPECT_FALSE(store->AllowBuy());
  EXPECT_FALSE(store->BuyProduct(3));
  EXPECT_EQ(sw.coins->totalCoins(), 249);
  EXPECT_EQ(store->GetProductState(3), ProductStatue::ForBuy);
  EXPECT_EQ(Store::globalBoughts(), 0);
  EXPECT_TRUE(recorder.seen.empty());

  sw.coins->AddCoins(1);
  EXPECT_TRUE(store->AllowBuy());
  EXPECT_TRUE(store->BuyProduct(3));
  EXPECT_EQ(sw.coins->totalCoins(), 0);
  EXPECT_EQ(store->GetProductState(3), ProductStatue::Bought);
  // The two counts differ: the store's own includes the product given at the start, so it goes
  // from 1 to 2, while the global one counts coin purchases and goes from 0 to 1.
  EXPECT_EQ(store->totalBoughts(), 2);
  EXPECT_EQ(Store::globalBoughts(), 1);
  EXPECT_EQ(recorder.seen, (std::vector<Seen>{{3, StoreType::Skin, 0, ProductStatue::Bought}}));
  EXPECT_TRUE(test::StoreWorld::Saved("Store0", "BoughtProducts3", false));
}

TEST(Store, AProductThatCannotBeHadCostsNothing) {
  test::StoreWorld sw;
  auto store = sw.Make();
  sw.coins->AddCoins(1000);
  EXPECT_FALSE(store->BuyProduct(0));  // owned from the start
  // Valid ids run from 0 to 7, so 8 is the first one past the end.
  EXPECT_FALSE(store->BuyProduct(8));  // outside the store
  EXPECT_EQ(sw.coins->totalCoins(), 1000);
  EXPECT_EQ(Store::globalBoughts(), 0);
  EXPECT_TRUE(sw.w.Logged("The id is out of array lenght: ID 8, Array Lenght: 8"));
}

TEST(Store, OnlyVideoProductsLeftMeansNothingToBuyWithCoins) {
  test::StoreWorld sw;
  // Product 0 is owned and product 1 costs two videos, so no amount of coins leaves anything to
  // buy.
  auto store = sw.Make({.products = 2, .videos = {{1, 2}}});
  sw.coins->AddCoins(5000);
  EXPECT_FALSE(store->AllowBuy());
}

TEST(Store, AThreeVideoProductIsOwnedAndSelectedAfterTheThirdVideo) {
  test::StoreWorld sw;
  auto store = sw.Make({.videos = {{4, 3}}});
  StoreContainer container;
  container.m_SkinsStore.stores = {store};
  EXPECT_TRUE(store->ProductWithADS(4));
  // Two of the three videos: the count is 2, a video is still owed, and the container refuses the
  // selection because the product is not owned.
  for (int i = 0; i < 2; ++i) store->OnShowedADS(4);
  EXPECT_EQ(store->TotalADSShowed(4), 2);
  EXPECT_TRUE(store->ProductWithADS(4));
  EXPECT_FALSE(container.SelectProduct(StoreType::Skin, 0, 4));
  // The last video only settles what is owed. Ownership comes from RewardProduct and selection
  // from SelectProduct, in that order, since a product that is not owned cannot be selected.
  store->OnShowedADS(4);
  EXPECT_FALSE(store->ProductWithADS(4));
  EXPECT_TRUE(store->RewardProduct(4));
  EXPECT_TRUE(container.SelectProduct(StoreType::Skin, 0, 4));
  EXPECT_EQ(store->GetProductState(4), ProductStatue::Selected);
  EXPECT_EQ(store->TotalADSShowed(4), 3);
  EXPECT_EQ(test::StoreWorld::Saved("Store0", "totalADSShowed4", 0), 3);
}

TEST(Store, ARewardFromElsewhereClearsTheVideosOwed) {
  test::StoreWorld sw;
  auto store = sw.Make({.videos = {{2, 5}}});
  // None of the five videos was watched; the count jumps straight to the done marker instead of
  // reaching 5.
  store->RemoveADSOnProduct(2);
  store->RewardProduct(2);
  EXPECT_EQ(store->TotalADSShowed(2), Store::kADSDone);
  EXPECT_TRUE(store->AllowSelect(2));
}

TEST(StoreContainer, SelectingInTheSecondStoreDeselectsTheFirstBoughtThenSelected) {
  test::StoreWorld sw;
  auto first = sw.Make();
  // Without a first product this store starts with nothing selected, so product 0 of the first
  // store is the only selection in the container.
  auto second = sw.Make({.slot = 1, .storeId = 1, .first = false});
  StoreContainer container;
  container.m_SkinsStore.stores = {first, second};
  second->RewardProduct(2);
  EXPECT_EQ(container.GetCurrentProduct(StoreType::Skin), first->GetProduct(0));

  // Created after the reward, so that notification is not in the list. The order in the list
  // counts: store 0 gives up product 0, then store 1 reports product 2.
  test::StoreRecorder recorder;
  EXPECT_TRUE(container.SelectProduct(StoreType::Skin, 1, 2));
  EXPECT_EQ(recorder.seen, (std::vector<Seen>{{0, StoreType::Skin, 0, ProductStatue::Bought},
                                              {2, StoreType::Skin, 1, ProductStatue::Selected}}));
  // -1 is the id of "nothing selected" in a single store; it is the normal state of each store
  // that does not hold the container's selection.
  EXPECT_EQ(first->GetIDSelectedProduct(), -1);
  EXPECT_EQ(first->GetProductState(0), ProductStatue::Bought);
  EXPECT_EQ(container.GetCurrentProduct(StoreType::Skin), second->GetProduct(2));

  // Not owned, already selected: refused, nothing told.
  recorder.seen.clear();
  EXPECT_FALSE(container.SelectProduct(StoreType::Skin, 0, 5));
  EXPECT_FALSE(container.SelectProduct(StoreType::Skin, 1, 2));
  EXPECT_TRUE(recorder.seen.empty());
}

TEST(StoreContainer, NothingSelectedAndAnUnknownKindAreErrors) {
  test::StoreWorld sw;
  auto store = sw.Make({.first = false});
  StoreContainer container;
  container.m_ShapeStore.stores = {store};
  test::StoreRecorder recorder;
  // With nothing selected there is nothing to give up, so the call returns false and sends no
  // notification.
  EXPECT_FALSE(store->DeselectProduct());
  EXPECT_TRUE(recorder.seen.empty());
  // The inner catch checks the message and then throws again. Without the rethrow EXPECT_THROW
  // would see no exception and fail.
  EXPECT_THROW(
      {
        try {
          container.GetCurrentProduct(StoreType::Shape);
        } catch (const rt::InvalidOperationException& e) {
          EXPECT_STREQ(e.what(), "Ops!! No product selected!...");
          throw;
        }
      },
      rt::InvalidOperationException);
  // The cast makes a kind the container has no list for, which must end in an exception and not in
  // some other kind's product.
  EXPECT_THROW(container.GetCurrentProduct(static_cast<StoreType>(5)),
               rt::ArgumentOutOfRangeException);
}

TEST(StoreContainer, InjectingRegistersItAndItsEndEmptiesTheSlot) {
  {
    // The inner scope ends the container's life while the test goes on. Its destructor has to
    // clear the registration, or a lookup would return a dangling pointer.
    StoreContainer container;
    container.Inject();
    EXPECT_EQ(engine::DI::DIContainer::GetAsSingle<IStoreContainer>(), &container);
  }
  EXPECT_EQ(engine::DI::DIContainer::GetAsSingle<IStoreContainer>(), nullptr);
}

TEST(StoreShapes, TheNextShapeIsTheLowestForSaleAndNothingIsSaved) {
  test::StoreWorld sw;
  auto shapes = sw.Make<StoreShapes>({.products = 4, .type = StoreType::Shape});
  // Products 0 and 1 are now owned, which leaves 2 and 3 for sale; the lowest is 2.
  shapes->RewardProduct(1);
  EXPECT_EQ(shapes->GetNextClaimProduct()->id(), 2);
  // The reward may have created the file, so its existence alone is no failure; what must be
  // missing is the key of a remembered target.
  EXPECT_FALSE(std::filesystem::exists(sw.File("Store0")) &&
               rt::SaveFile::KeyExists("nextStoreID", sw.File("Store0")));
}

TEST(Store, TheBarIsCappedAndTheResetForgetsTheTarget) {
  test::StoreWorld sw;
  auto store = sw.Make();
  // The call returns the new total: 0.9 first, then 0.9 + 0.2 = 1.1, which is cut to 1.
  EXPECT_FLOAT_EQ(store->AddProgressToNextSkin(0.9f), 0.9f);
  EXPECT_FLOAT_EQ(store->AddProgressToNextSkin(0.2f), 1.0f);
  store->ResetProgressToNextSkin();
  EXPECT_FLOAT_EQ(store->percentToNextSkin(), 0);
  // -1 stands for no remembered target, so the next request has to choose afresh.
  EXPECT_EQ(store->nextStoreID(), -1);
  // The prize also becomes the bar's target.
  int prize = store->GetProductForPrize()->id();
  EXPECT_EQ(store->GetNextClaimProduct()->id(), prize);
}

// What a damaged save or price table holds: one line each, the selection falls back to the
// first product, the rest of the file stays.
struct BadInput {
  // Serves as the failure message and as the suffix of the test's name, so it may hold only
  // letters, digits and underscores.
  const char* what;
  int selected;
  std::vector<int> prices;
  // Part of the expected log line; the test looks for it among the logged messages.
  const char* line;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of the
// bytes of the struct.
void PrintTo(const BadInput& c, std::ostream* os) { *os << c.what; }

class StoreBadInput : public ::testing::TestWithParam<BadInput> {};

TEST_P(StoreBadInput, OneLineAndTheFirstProductIsSelected) {
  const BadInput& c = GetParam();
  test::StoreWorld sw;
  // All five values must be saved before Make loads them. Product 2 is marked as bought so that a
  // case can name a valid selection, and the bar and the count are there to show that one bad
  // value does not spoil the others.
  test::StoreWorld::Save("Store0", "idSelectedProduct", c.selected);
  test::StoreWorld::Save("Store0", "BoughtProducts2", true);
  test::StoreWorld::Save("Store0", "percentToNextSkin", 0.4f);
  test::StoreWorld::Save("Store0", "totalBoughts", 2);
  auto store = sw.Make({.prices = c.prices});
  // Counts the lines that carry the store's name, so a second complaint about the same fault would
  // fail as much as none.
  EXPECT_EQ(sw.w.CountLogged("TestStore0"), 1) << c.what;
  EXPECT_TRUE(sw.w.Logged(c.line)) << c.what;
  // Only the price case selects product 2, which is owned, so its selection stands. The ids 9, -4
  // and 5 all fall back to product 0.
  EXPECT_EQ(store->GetIDSelectedProduct(), c.selected == 2 ? 2 : 0) << c.what;
  EXPECT_EQ(store->GetProductState(2),
            c.selected == 2 ? ProductStatue::Selected : ProductStatue::Bought);
  EXPECT_FLOAT_EQ(store->percentToNextSkin(), 0.4f);
  EXPECT_EQ(store->totalBoughts(), 2);
  // Holds in each case: a negative entry from the table must not survive in the loaded prices.
  for (int price : store->_buyingPrices) EXPECT_GE(price, 0);
}

// Ids 9 and -4 lie outside 0 to 7, id 5 is inside but not owned, and the last case pairs a good
// selection with a negative price at index 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreBadInput,
    ::testing::Values(
        BadInput{"outside", 9, {250, 500}, "names product 9 as selected but holds 8 products"},
        BadInput{"negative", -4, {250, 500}, "names product -4 as selected"},
        BadInput{"locked", 5, {250, 500}, "has product 5 selected but it is locked"},
        BadInput{"price", 2, {250, -5, 1000}, "_buyingPrices[1] is -5 and must not be negative"}),
    [](const ::testing::TestParamInfo<BadInput>& info) { return std::string(info.param.what); });

}  // namespace
}  // namespace ragshot
