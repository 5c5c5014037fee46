/*
 * Covers the developer tools: a hidden sequence of taps that brings up the console, console
 * variables that write straight into coins, skins and poses, and the layout and text of the frame
 * time overlay. Components are created between BeginBuild and EndBuild so that their fields are
 * filled before they wake. The console and LunarActivator::isActivated are static, so the tests
 * reset them at both ends to keep one test from affecting the next.
 */
#include <gtest/gtest.h>

#include "game/engine/testing/FPSDisplay.h"
#include "game/engine/testing/GUIDisplay.h"
#include "game/engine/testing/LunarActivator.h"
#include "game/engine/testing/LunarVariables.h"
#include "game/metagame/PlacementInfo.h"
#include "game/metagame/PlacementSettings.h"
#include "game/store/StoreWorld.h"
#include "runtime/core/Exceptions.h"
#include "runtime/render/DevConsole.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"

namespace ragshot {
namespace {

using main::LunarActivator;
using rt::DevConsole;

TEST(LunarActivator, ThreeButtonsInOrderOutOfTurnTapsIgnoredThenItStaysOn) {
  test::StoreWorld sw;
  DevConsole::Reset();
  LunarActivator::isActivated = false;
  rt::Button* buttons[3];
  LunarActivator* a = nullptr;
  sw.w.runtime->BeginBuild();
  // The loop variable is a reference to the pointer, so each new button lands in the array.
  for (auto*& b : buttons) b = rt::GameObject::Create("Hidden")->AddComponent<rt::Button>();
  a = rt::GameObject::Create("Activator")->AddComponent<LunarActivator>();
  a->m_Button1 = buttons[0];
  a->m_Button2 = buttons[1];
  a->m_Button3 = buttons[2];
  sw.w.runtime->EndBuild();

  const int n = LunarActivator::kTapsPerButton;
  // Stops one tap short, so the other buttons are tried while the first step is still open.
  for (int i = 0; i < n - 1; ++i) buttons[0]->onClick.Invoke();
  // Button 2 before button 1 is done, and button 3 at any time: nothing, and no reset.
  buttons[1]->onClick.Invoke();
  buttons[2]->onClick.Invoke();
  // totalSteps counts the steps still to do, from 3 down to 0, and clicksOnStep the taps made in
  // the current one.
  EXPECT_EQ(a->totalSteps(), 3);
  EXPECT_EQ(a->clicksOnStep(), n - 1);
  // This tap completes the step: the remaining steps drop to 2 and the tap count starts again at
  // 0.
  buttons[0]->onClick.Invoke();
  EXPECT_EQ(a->totalSteps(), 2);
  EXPECT_EQ(a->clicksOnStep(), 0);
  for (int i = 0; i < n; ++i) buttons[0]->onClick.Invoke();  // its turn is over
  EXPECT_EQ(a->totalSteps(), 2);
  for (int i = 0; i < n; ++i) buttons[1]->onClick.Invoke();
  EXPECT_FALSE(LunarActivator::isActivated);
  for (int i = 0; i < n; ++i) buttons[2]->onClick.Invoke();
  EXPECT_EQ(a->totalSteps(), 0);
  EXPECT_TRUE(LunarActivator::isActivated);
  EXPECT_TRUE(DevConsole::visible());
  // Calls the handler directly to show that taps after the last step neither count nor take the
  // steps below 0.
  for (int i = 0; i < n; ++i) a->OnClickButton1();
  EXPECT_EQ(a->totalSteps(), 0);
  LunarActivator::isActivated = false;
  DevConsole::Reset();
}

struct Lunar : ::testing::Test {
  test::StoreWorld sw;
  std::shared_ptr<engine::store::Store> store;
  std::shared_ptr<metagame::PlacementSettings> placements;
  testing::LunarVariables* vars = nullptr;

  void SetUp() override {
    DevConsole::Reset();
    store = sw.Make({.products = 4, .videos = {{2, 3}}});
    std::vector<std::shared_ptr<metagame::PlacementInfo>> list;
    // Ids equal list positions 0 to 2, so 3 is the first id without a placement.
    for (int i = 0; i < 3; ++i) {
      list.push_back(std::make_shared<metagame::PlacementInfo>());
      list.back()->id = i;
    }
    placements = std::make_shared<metagame::PlacementSettings>(0, list);
    placements->Awake();
    sw.w.runtime->BeginBuild();
    vars = rt::GameObject::Create("Variables")->AddComponent<testing::LunarVariables>();
    // The component gets raw pointers; the fixture's shared pointers keep these objects alive
    // while a test runs.
    vars->_coinsData = sw.coins.get();
    vars->_store = store.get();
    vars->_placementSettings = placements.get();
    sw.w.runtime->EndBuild();
    sw.w.Step();
  }
  // Runs before the fixture's members are destroyed, so the console is reset while the objects its
  // variables write to still exist.
  void TearDown() override { DevConsole::Reset(); }
};

TEST_F(Lunar, CoinsSetTheBalanceWithinTheirRangeWithoutTheCoinEvent) {
  sw.coins->SetTotalCoins(250);
  int events = 0;
  // Subscribed after the first balance is set, so only events caused by the console would be
  // counted.
  sw.coins->onUpdate().Subscribe([&](const engine::ParametersUpdate&) { ++events; });
  DevConsole::SetInt("Coins", 5000);
  EXPECT_EQ(sw.coins->totalCoins(), 5000);
  // The variable stops at its upper limit of 1000000 and does not refuse the larger number.
  DevConsole::SetInt("Coins", 2000000);
  EXPECT_EQ(sw.coins->totalCoins(), 1000000);
  EXPECT_EQ(events, 0);
}

TEST_F(Lunar, SelectSkinGrantsEvenAVideoSkinAndSelectsIt) {
  ASSERT_EQ(store->GetProductState(2), engine::store::ProductStatue::ForBuy);
  DevConsole::SetInt("Select Skin", 2);
  EXPECT_EQ(store->GetIDSelectedProduct(), 2);
  EXPECT_TRUE(store->IsBought(2));
  // Once granted, the product no longer counts as one to be had by watching ads.
  EXPECT_FALSE(store->ProductWithADS(2));
  // A bought one is selected; the selected one is left alone.
  DevConsole::SetInt("Select Skin", 0);
  EXPECT_EQ(store->GetIDSelectedProduct(), 0);
  DevConsole::SetInt("Select Skin", 0);
  EXPECT_EQ(store->GetIDSelectedProduct(), 0);
}

TEST_F(Lunar, UnlockPoseFindsThePlacementAndRejectsAnIdPastTheList) {
  ASSERT_FALSE(placements->GetPacementInfo(1)->isExist);
  DevConsole::SetInt("Unlock Pose", 1);
  EXPECT_TRUE(placements->GetPacementInfo(1)->isExist);
  // The range reaches the count itself, one past the last placement.
  EXPECT_THROW(DevConsole::SetInt("Unlock Pose", 3), rt::ArgumentOutOfRangeException);
}

TEST(FrameTimeOverlay, LinesSizedToTheScreenAndTheFrameTimeText) {
  using engine::GUIDisplay;
  auto left = GUIDisplay::GetGUIInfo(2, rt::Color::blue(), GUIDisplay::GUISide::Left, 720, 1560);
  EXPECT_EQ(left.guiStyle.fontSize, 31);
  EXPECT_EQ(left.rect.y, 62);
  EXPECT_EQ(left.rect.width, 720);
  EXPECT_EQ(left.rect.height, 31);
  EXPECT_EQ(left.guiStyle.alignment, rt::TextAnchor::UpperLeft);
  auto right = GUIDisplay::GetGUIInfo(0, rt::Color::red(), GUIDisplay::GUISide::Right, 720, 49);
  EXPECT_EQ(right.guiStyle.fontSize, 0);  // integer division, as the layout asks
  EXPECT_EQ(right.guiStyle.alignment, rt::TextAnchor::UpperRight);

  // The argument is seconds per frame: 1/60 s is 16.67 ms, shown as 16.7, and 0.0125 s is 12.5 ms
  // or 1 / 0.0125 = 80 fps.
  EXPECT_EQ(engine::FPSDisplay::FormatFrameTime(1.0f / 60), "16.7 ms (60 fps)");
  EXPECT_EQ(engine::FPSDisplay::FormatFrameTime(0.0125f), "12.5 ms (80 fps)");
}

}  // namespace
}  // namespace ragshot
