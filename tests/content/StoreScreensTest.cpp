/*
 * Plays through the store with the shipped prices and skins: the random purchase, the skins and
 * coins paid with videos, the choice of skin or bomb, the next-skin bar after a win, and a
 * purchase made by the bot. A test builds the store world first, then writes any saved values it
 * needs, and then loads the scene, since the loaded game starts from those values. After that it
 * presses buttons, completes ads by hand and steps frames. It then compares the store's records
 * with what the screen shows and what the player fires.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "content/levels/LevelFile.h"

#include "content/StoreWorld.h"
#include "game/character/MainCharacter.h"
#include "game/engine/DIContainer.h"
#include "game/engine/store/ProductSO.h"
#include "game/input/ControllerInputs.h"
#include "game/main/GameData.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/store/SkinButtonPicture.h"
#include "game/main/ui/PanelWin.h"
#include "runtime/core/Json.h"
#include "runtime/input/Input.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Text.h"

namespace ragshot {
namespace {

using engine::store::ProductStatue;
using main::store::ProductView;

// The tiles hovered over, one entry per move.
std::vector<ProductView*> WatchHover(test::ShippedStore& s, main::store::StoreViewPanel* tab,
                                     double seconds) {
  std::vector<ProductView*> moves;
  ProductView* last = nullptr;
  // Sixty frames make a second, so 1.85 seconds is 111 steps. The tab is read after each step, so
  // a hover has to last until a frame ends to be seen.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    s.w.Step();
    if (tab->productView != last && tab->productView && tab->productView->hovered())
      moves.push_back(tab->productView);
    // The same tile hovered again after a full turn still counts as a move.
    last = tab->productView && tab->productView->hovered() ? tab->productView : nullptr;
  }
  return moves;
}

TEST(StoreScreen, TheHeaderButtonOpensTheLevelsTabAndTheScreenStopsTheAim) {
  test::ShippedStore s;
  s.Load();
  auto* market = s.market();
  ASSERT_NE(market, nullptr);
  ASSERT_TRUE(market->isInited);
  EXPECT_FALSE(market->showing());
  // Input is on before the press, so the false below can be put down to the store opening.
  ASSERT_TRUE(input::ControllerInputs::s_EnableInputs);
  s.Press(market->_headButton);
  EXPECT_TRUE(market->showing());
  EXPECT_EQ(market->currentStore, s.tab(0));
  EXPECT_EQ(s.tab(0)->productsView.size(), 8u);
  EXPECT_FALSE(input::ControllerInputs::s_EnableInputs);
  // Nothing to spend: the random purchase waits for coins.
  EXPECT_FALSE(market->_randomButton->IsInteractable());
  // Exactly the price on the label: having just enough must already enable the button, and without
  // a frame in between.
  s.coins()->AddCoins(250);
  EXPECT_TRUE(market->_randomButton->IsInteractable());
  EXPECT_EQ(s.tab(0)->_randomCost->text(), "250");
  s.Press(market->_exitButton);
  EXPECT_FALSE(market->showing());
  EXPECT_TRUE(input::ControllerInputs::s_EnableInputs);
}

TEST(StoreScreen, ALoneCandidateIsHoveredTwiceAndGrantedAfterOnePointNineSeconds) {
  test::ShippedStore s;
  s.Load();
  auto skins = s.store("SkinStore0");
  // Of ids 0 to 7 these five are handed over. With 0 worn from the start and 7 paid with videos,
  // id 4 is the one skin the draw can reach.
  for (int id : {1, 2, 3, 5, 6}) skins->RewardProduct(id);
  s.coins()->AddCoins(300);
  auto* market = s.market();
  s.Press(market->_headButton);
  auto* tab = s.tab(0);
  s.Press(market->_randomButton);
  EXPECT_TRUE(tab->isRandoming);
  EXPECT_TRUE(market->_blackAllPanel->activeSelf());
  s.Press(market->_randomButton);  // a second press starts nothing more
  // Stops just short of the grant: nothing is bought at 1.85 seconds, and the 0.1 seconds below
  // carry the clock past 1.9.
  std::vector<ProductView*> moves = WatchHover(s, tab, 1.85);
  EXPECT_EQ(skins->GetProductState(4), ProductStatue::ForBuy);
  EXPECT_EQ(moves.size(), 1u);  // two moves onto the same tile read as one stay
  s.w.StepSeconds(0.1);
  EXPECT_EQ(skins->GetProductState(4), ProductStatue::Selected);
  // 300 - 250 = 50: one price was taken, so the second press cost nothing, and the skins handed
  // over had not raised the price.
  EXPECT_EQ(s.coins()->totalCoins(), 50);
  EXPECT_FALSE(tab->isRandoming);
  EXPECT_FALSE(market->showing()) << "a purchase closes the store";
  EXPECT_FALSE(market->_blackAllPanel->activeSelf());
}

TEST(StoreScreen, FiveCandidatesLandOnPositionThreeAfterEightMovesAtFourPointNineSeconds) {
  test::ShippedStore s;
  s.Load();
  auto skins = s.store("SkinStore0");
  // One skin fewer leaves five for the draw: 1, 3, 4, 5 and 6.
  skins->RewardProduct(2);
  s.coins()->AddCoins(250);
  auto* market = s.market();
  s.Press(market->_headButton);
  auto* tab = s.tab(0);
  s.Press(market->_randomButton);
  std::vector<ProductView*> moves = WatchHover(s, tab, 4.85);
  // Has to stop the test on failure, because the lines below index up to moves[7].
  ASSERT_EQ(moves.size(), 8u);
  // Positions 1, 2, 3, 4, 0, 1, 2, 3 of the five: the last move is on the third's tile.
  EXPECT_EQ(moves[7], moves[2]);
  // Five moves make a full turn, so entries five apart name the same tile; neighbours such as 2
  // and 3 must differ.
  EXPECT_EQ(moves[5], moves[0]);
  EXPECT_NE(moves[3], moves[2]);
  // Taken from the last hovered tile before the grant, so the purchase is checked against what the
  // player saw and not against a fixed id.
  const int granted = moves[7]->product->id();
  EXPECT_EQ(skins->GetProductState(granted), ProductStatue::ForBuy);
  s.w.StepSeconds(0.1);
  EXPECT_EQ(skins->GetProductState(granted), ProductStatue::Selected);
  EXPECT_EQ(s.coins()->totalCoins(), 0);
  // The skin given by RewardProduct does not count here; the paid draw alone brings the total to
  // 1.
  EXPECT_EQ(engine::store::Store::globalBoughts(), 1);
  EXPECT_EQ(tab->_randomCost->text(), "400") << "the price rose with the purchase";
}

// One row of the price check: the number of purchases saved before loading, and the coins the
// video button must then offer.
struct CoinsCase {
  int globalBoughts;
  int offered;
};

// GoogleTest finds this overload by argument lookup and prints it in failure messages in place of
// the raw bytes of the struct.
void PrintTo(const CoinsCase& c, std::ostream* os) { *os << c.globalBoughts << " purchases"; }

class RewardedCoins : public ::testing::TestWithParam<CoinsCase> {};

// With 4 purchases the price is 1000 and a fifth is 200, so the floor of 300 applies. With 7 it is
// 2000, and a fifth, 400, is offered as it stands.
TEST_P(RewardedCoins, AFifthOfTheFirstTabsPriceAndNeverBelowThreeHundred) {
  test::ShippedStore s;
  test::ShippedStore::Save("Global Stores", "TotalBoughts", GetParam().globalBoughts);
  s.Load();
  auto* market = s.market();
  EXPECT_EQ(market->rewardedCoinsPrice, GetParam().offered);
  EXPECT_EQ(market->_textRewardedCoins->text(), "+" + std::to_string(GetParam().offered));
  s.Press(market->_headButton);
  s.Press(market->_rewardedCoinsButton);
  // The press only asks for the video; the coins arrive when the ad reports its reward.
  EXPECT_EQ(s.coins()->totalCoins(), 0);
  s.ads->Reward();
  EXPECT_EQ(s.coins()->totalCoins(), GetParam().offered);
  EXPECT_EQ(market->_textRewardedCoins->text(), std::to_string(GetParam().offered));
}

// The shipped prices: 1000 after four purchases, 2000 after seven.
INSTANTIATE_TEST_SUITE_P(Prices, RewardedCoins,
                         ::testing::Values(CoinsCase{4, 300}, CoinsCase{7, 400}),
                         [](const ::testing::TestParamInfo<CoinsCase>& info) {
                           // Built from the offer, so 300 gives Price1500 and 400 gives Price2000.
                           // GoogleTest needs each suffix to be unique and free of spaces and
                           // punctuation.
                           return "Price" + std::to_string(info.param.offered * 5);
                         });

TEST(StoreScreen, AThreeVideoSkinCountsItsVideosThenIsWornAtOnce) {
  test::ShippedStore s;
  s.Load();
  auto* market = s.market();
  s.Press(market->_headButton);
  ProductView* clown = s.tab(0)->productsView.at(7);
  ASSERT_TRUE(clown->_rewardedPanel->activeSelf());
  EXPECT_EQ(clown->_adsValue->text(), "0/3");
  EXPECT_TRUE(clown->_locked->activeSelf());
  // Two videos bring the label to 1/3 and 2/3 and leave one owed, which the tap below needs in
  // order to be refused.
  for (int i = 1; i <= 2; ++i) {
    s.Press(clown->_rewardedButton);
    s.ads->Reward();
    EXPECT_EQ(clown->_adsValue->text(), std::to_string(i) + "/3");
  }
  // Tapping it while videos are owed selects nothing.
  s.Press(clown->_selectButton);
  EXPECT_EQ(clown->statue, ProductStatue::ForBuy);
  s.Press(clown->_rewardedButton);
  // The third reward both unlocks and selects the skin; the select button is not pressed again.
  s.ads->Reward();
  EXPECT_EQ(clown->statue, ProductStatue::Selected);
  EXPECT_FALSE(clown->_rewardedPanel->activeSelf());
  EXPECT_FALSE(clown->_locked->activeSelf());
  EXPECT_TRUE(clown->_selected->activeSelf());
  EXPECT_FALSE(s.tab(0)->productsView.at(0)->_selected->activeSelf());
  // The player holds the clown now.
  MainCharacter* player = main::level::LevelsManager::gameLevel.level->_mainCharacter;
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->_bulletPrefab, rt::Prefab("SkinClown"));
}

TEST(StoreScreen, SelectingInTheSecondTabDeselectsTheFirstTabsSkin) {
  test::ShippedStore s;
  s.Load();
  auto heroes = s.store("SkinStore1");
  heroes->RewardProduct(5);
  auto* market = s.market();
  s.Press(market->_headButton);
  // The heroes are on the last panel, not at index 1, which holds the bombs; the assertion below
  // catches a changed panel order.
  auto* second = s.tab(market->_storePanels.size() - 1);
  ASSERT_EQ(second->_store, heroes);
  s.Press(second->_onDeactivedHeader);
  EXPECT_EQ(market->currentStore, second);
  s.Press(second->productsView.at(5)->_selectButton);
  EXPECT_EQ(heroes->GetProductState(5), ProductStatue::Selected);
  // -1 stands for no selection in that store: the two skin stores share one worn skin, so choosing
  // a hero clears the other.
  EXPECT_EQ(s.store("SkinStore0")->GetIDSelectedProduct(), -1);
  EXPECT_FALSE(s.tab(0)->productsView.at(0)->_selected->activeSelf());
  EXPECT_EQ(main::level::LevelsManager::gameLevel.level->_mainCharacter->_bulletPrefab,
            rt::Prefab("SkinSanta"));
  // The store button shows the new skin at once, not at the next level.
  auto* picture = market->_headButton->GetComponent<main::store::SkinButtonPicture>();
  ASSERT_NE(picture, nullptr);
  // The sprite is reached through ProductSO, so the product is cast down to it; a product of
  // another type gives null and fails the assertion.
  auto* santa = dynamic_cast<engine::store::ProductSO*>(heroes->GetProduct(5));
  ASSERT_NE(santa, nullptr);
  ASSERT_NE(santa->_sprite, nullptr);
  EXPECT_EQ(picture->_picture->sprite(), santa->_sprite);
}

TEST(StoreScreen, EveryFifthLevelOpensTheStoreWhenASkinIsAffordable) {
  test::ShippedStore s;
  // Just the first price of 250. The wins that follow raise the player to level 5 before the scene
  // loads, so the store has both its reasons to open by itself.
  test::ShippedStore::Save("CoinsData0", "TotalCoins", 250);
  while (s.levels()->playerLevel() < 5) s.levels()->OnWin();
  s.Load();
  EXPECT_TRUE(s.market()->showing());
}

// The next-skin widget on the win screen after the first win (the counter reads 2).
struct NextSkinWin {
  test::ShippedStore s;
  // Stays null until Win has run to its end, so a win screen that does not appear leaves it null.
  main::store::NextSkin* widget = nullptr;

  // Loads, completes the level and waits for the win panel. Saved values must be written before
  // this call, because the load takes place inside it.
  void Win() {
    s.Load();
    Find<GameManager>()->MakeCompleted();
    auto* win = Find<main::ui::PanelWin>();
    ASSERT_TRUE(s.w.StepUntil([&] { return win->gameObject()->activeInHierarchy(); }, 600));
    s.w.Step();
    widget = Find<main::store::NextSkin>();
  }
  template <class T>
  static T* Find() {
    return test::ShippedStore::Find<T>();
  }
};

TEST(NextSkinWidget, TheFirstWinFillsHalfTheBarAndNoSkinIsDue) {
  NextSkinWin n;
  n.Win();
  ASSERT_NE(n.widget, nullptr);
  ASSERT_TRUE(n.widget->gameObject()->activeInHierarchy());
  EXPECT_EQ(n.widget->_valueToNextSkin->text(), "0%");
  EXPECT_EQ(n.widget->_product, n.s.store("SkinStore0")->GetProduct(5));
  // The store already holds the new value while the label still reads 0%; the label and the bar
  // catch up during the three seconds below.
  EXPECT_FLOAT_EQ(n.s.store("SkinStore0")->percentToNextSkin(), 0.5f) << "saved at once";
  n.s.w.StepSeconds(3);
  EXPECT_EQ(n.widget->_valueToNextSkin->text(), "50%");
  EXPECT_FLOAT_EQ(n.widget->_progressToNextSkin->fillAmount(), 0.5f);
  EXPECT_FALSE(n.s.levels()->_gameData->hasRewarded());
}

TEST(NextSkinWidget, ABarFilledByThisWinMarksTheSkinDueAndShowsItWon) {
  NextSkinWin n;
  // A win adds 0.5, so 0.9 would become 1.4; the bar stops at 1.0.
  test::ShippedStore::Save("Store0", "percentToNextSkin", 0.9f);
  n.Win();
  EXPECT_FLOAT_EQ(n.s.store("SkinStore0")->percentToNextSkin(), 1.0f);
  // The stored bar is full already, but the won look waits for the shown bar to get there.
  for (auto& c : n.widget->_onReceiveSkin) EXPECT_FALSE(c->enabled());
  n.s.w.StepSeconds(3);
  EXPECT_TRUE(n.s.levels()->_gameData->hasRewarded());
  EXPECT_EQ(n.widget->_valueToNextSkin->text(), "100%");
  for (auto& c : n.widget->_onReceiveSkin) EXPECT_TRUE(c->enabled());
  EXPECT_FALSE(n.widget->_backNextSkin->enabled());
}

TEST(NextSkinWidget, AClaimRightAwayStillMarksAFullBarDue) {
  NextSkinWin n;
  test::ShippedStore::Save("Store0", "percentToNextSkin", 0.6f);
  n.Win();
  // Claimed with no time for the bar to run: 0.6 + 0.5 passes the end, so the claim itself must
  // bring the label to 100% and mark the skin due.
  NextSkinWin::Find<main::ui::PanelWin>()->Claim();
  EXPECT_EQ(n.widget->_valueToNextSkin->text(), "100%");
  EXPECT_TRUE(n.s.levels()->_gameData->hasRewarded());
}

TEST(NextSkinWidget, WithEverySkinOwnedItHidesAndLeavesTheBar) {
  NextSkinWin n;
  test::ShippedStore::Save("Store0", "percentToNextSkin", 0.3f);
  // Ids 1 to 7 are saved as bought; with 0 owned from the start that makes the total of 8 saved
  // below.
  for (int i = 1; i < 8; ++i)
    test::ShippedStore::Save("Store0", "BoughtProducts" + std::to_string(i), true);
  test::ShippedStore::Save("Store0", "totalBoughts", 8);
  n.Win();
  ASSERT_NE(n.widget, nullptr);
  EXPECT_FALSE(n.widget->gameObject()->activeSelf());
  // Still 0.3 and not 0.8: with no skin left to offer, the win adds nothing.
  EXPECT_FLOAT_EQ(n.s.store("SkinStore0")->percentToNextSkin(), 0.3f);
}

}  // namespace
}  // namespace ragshot

namespace ragshot {
namespace {

TEST(StoreBot, TheBotBuysASkinThroughTheScreenWhenItCanAffordOne) {
  test::ShippedStore s;
  // Enough for one skin at 250, with 10 left over, so the bot cannot buy a second at the raised
  // price.
  test::ShippedStore::Save("CoinsData0", "TotalCoins", 260);
  rt::Input::SetScreenSize(540, 960);
  app::Bot::Options options;
  options.seed = 3;
  options.levels = 1;
  std::vector<std::string> lines;
  // The runtime takes ownership of the bot; the returned pointer is kept to read its purchase
  // count afterwards.
  auto* bot = s.w.runtime->AddSystem(
      std::make_unique<app::Bot>(*s.w.runtime, s.w.input, options,
                                 [&](const std::string& line) { lines.push_back(line); }),
      app::Bot::kOrder);
  s.w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
  // At most 7200 frames, two minutes of play, so a bot that gets stuck fails the test instead of
  // hanging it.
  ASSERT_TRUE(s.w.StepUntil([&] { return s.w.runtime->quitRequested(); }, 60 * 120));
  EXPECT_EQ(bot->purchases(), 1);
  auto skins = s.store("SkinStore0");
  // The skin owned from the start counts as one, the bought one makes two.
  EXPECT_EQ(skins->totalBoughts(), 2);
  EXPECT_NE(skins->GetIDSelectedProduct(), 0) << "the bought skin is worn";
  EXPECT_LT(s.coins()->totalCoins(), 260);
  ASSERT_EQ(lines.size(), 1u);
}

}  // namespace
}  // namespace ragshot

namespace ragshot {
namespace {

TEST(StoreScreen, OnABombLevelTheStoreOpensOnTheBombsAndTheirChoiceIsFired) {
  test::ShippedStore s;
  // Owned before the scene loads, so the tile can be selected below without a purchase.
  test::ShippedStore::Save("Store2", "BoughtProducts2", true);
  // The first bomb level of the shipped list.
  const std::vector<std::string> files = content::ListLevelFiles("city");
  int bombLevel = 0;
  // The scan ends at the first hit, because a non-zero bombLevel stops the loop.
  for (size_t i = 0; i < files.size() && !bombLevel; ++i) {
    std::ifstream in(files[i]);
    std::stringstream text;
    text << in.rdbuf();
    const rt::Json level = rt::Json::Parse(text.str());
    const rt::Json* settings = level.find("settings");
    const rt::Json* bomb = settings ? settings->find("isBomb") : nullptr;
    // Levels count from 1 and files from 0, so a hit in files[4] is level 5, and 0 is free to mean
    // none found.
    if (bomb && bomb->asBool()) bombLevel = static_cast<int>(i) + 1;
  }
  ASSERT_GT(bombLevel, 0);
  while (s.levels()->playerLevel() < bombLevel) s.levels()->OnWin();
  s.Load();
  ASSERT_TRUE(main::level::LevelsManager::gameLevel.levelSettings.isBomb);
  auto* market = s.market();
  s.Press(market->_headButton);
  ASSERT_EQ(market->currentStore, s.tab(1));
  EXPECT_EQ(s.tab(1)->_store->type, engine::store::StoreType::Shape);
  MainCharacter* player = main::level::LevelsManager::gameLevel.level->_mainCharacter;
  // The bomb fired before a choice is made, so the change to the rocket below is shown to come
  // from the press.
  EXPECT_EQ(player->_bulletPrefab, rt::Prefab("BombCapsule"));
  s.Press(s.tab(1)->productsView.at(2)->_selectButton);
  EXPECT_EQ(player->_bulletPrefab, rt::Prefab("BombRocket"));
  // A skin chosen here waits for the next ordinary level.
  s.store("SkinStore0")->RewardProduct(1);
  s.Press(s.tab(0)->_onDeactivedHeader);
  s.Press(s.tab(0)->productsView.at(1)->_selectButton);
  EXPECT_EQ(s.store("SkinStore0")->GetIDSelectedProduct(), 1);
  EXPECT_EQ(player->_bulletPrefab, rt::Prefab("BombRocket"));
}

}  // namespace
}  // namespace ragshot
