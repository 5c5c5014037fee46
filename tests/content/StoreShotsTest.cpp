/*
 * Draws the store tabs, a running random draw and the win screen's next-skin widget at four window
 * sizes, and checks that the buttons fit the screen and do not cover one another. SetUp opens an
 * offscreen window and adds a render system to the store world; without a graphics context the
 * test is skipped. The test then moves from screen to screen, and Shoot steps a frame at each
 * stop. Pictures are written only on request, so an ordinary run judges the layout by button
 * bounds.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/StoreWorld.h"
#include "game/main/level/GameManager.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/PanelWin.h"
#include "runtime/input/Input.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/render/Window.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot {
namespace {

// The store screen and the next-skin widget drawn offscreen at the window sizes players use.
// Set RAGSHOT_SHOTS_DIR to keep the pictures.
class StoreShots : public ::testing::TestWithParam<std::pair<int, int>> {
 protected:
  std::unique_ptr<test::ShippedStore> s;
  // Owned by the runtime inside s; this pointer is good only as long as s is.
  rt::RenderSystem* rs = nullptr;
  int width = 0, height = 0;

  void SetUp() override {
    // SDL reads the driver name when its video starts, so this has to come before the window is
    // created.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    s = std::make_unique<test::ShippedStore>();
    rt::WindowOptions o;
    o.offscreen = true;
    o.width = width = GetParam().first;
    o.height = height = GetParam().second;
    auto win = rt::Window::Create(o);
    // A skip during SetUp also keeps the test body from running, so rs is not used while null.
    if (!win) GTEST_SKIP() << "no GL context can be created here";
    // Matches the window, so layout and presses work in the same pixels as the picture.
    rt::Input::SetScreenSize(o.width, o.height);
    rs = s->w.runtime->AddSystem(std::make_unique<rt::RenderSystem>(std::move(win)),
                                 rt::SystemOrder::kRender);
  }
  void Shoot(const std::string& name) {
    s->w.Step();
    if (const char* dir = std::getenv("RAGSHOT_SHOTS_DIR")) {
      // A name such as store-540x960.png keeps the window sizes apart. The step after the request
      // gives the renderer a frame in which to take the picture.
      rs->RequestScreenshot(std::string(dir) + "/" + name + "-" + std::to_string(width) + "x" +
                            std::to_string(height) + ".png");
      s->w.Step();
    }
  }
  // The whole button lies on screen.
  void OnScreen(rt::Button* b) {
    rt::Rect r = b->GetComponent<rt::RectTransform>()->geometry().ScreenBounds();
    EXPECT_GE(r.x, 0) << b->gameObject()->name();
    EXPECT_LE(r.xMax(), width + 0.5f) << b->gameObject()->name();
    EXPECT_GE(r.y, 0) << b->gameObject()->name();
    EXPECT_LE(r.yMax(), height + 0.5f) << b->gameObject()->name();
  }
  // No two of the buttons cover one another (a press must land on the one the player sees).
  static void Apart(const std::vector<rt::Button*>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i)
      for (size_t j = i + 1; j < buttons.size(); ++j) {
        rt::Rect a = buttons[i]->GetComponent<rt::RectTransform>()->geometry().ScreenBounds();
        rt::Rect b = buttons[j]->GetComponent<rt::RectTransform>()->geometry().ScreenBounds();
        // Half a pixel of overlap is allowed for rounding. With one button ending at 100, a
        // neighbour starting at 99.6 passes, while one starting at 99 counts as covering it if
        // they also meet vertically.
        const bool overlap = a.x + 0.5f < b.xMax() && b.x + 0.5f < a.xMax() &&
                             a.y + 0.5f < b.yMax() && b.y + 0.5f < a.yMax();
        EXPECT_FALSE(overlap) << buttons[i]->gameObject()->name() << " over "
                              << buttons[j]->gameObject()->name();
      }
  }
};

TEST_P(StoreShots, TheStoreTabsTheHoverAndTheNextSkinDrawOnScreen) {
  // All of this is saved before Load, and gives the tabs a mix of owned, part-paid and locked
  // tiles to draw.
  test::ShippedStore::Save("CoinsData0", "TotalCoins", 1900);
  test::ShippedStore::Save("Store0", "BoughtProducts3", true);
  test::ShippedStore::Save("Store0", "totalBoughts", 2);
  test::ShippedStore::Save("Store0", "totalADSShowed7", 1);
  test::ShippedStore::Save("Store1", "BoughtProducts2", true);
  test::ShippedStore::Save("Store1", "totalBoughts", 1);
  s->Load();
  auto* market = s->market();
  OnScreen(market->_headButton);
  s->Press(market->_headButton);
  for (rt::Button* b : {market->_exitButton, market->_randomButton, market->_rewardedCoinsButton})
    OnScreen(b);
  Shoot("store");
  for (auto* tab : market->_storePanels) {
    std::vector<rt::Button*> all = {market->_exitButton, market->_randomButton,
                                    market->_rewardedCoinsButton};
    for (auto* tile : tab->productsView) {
      OnScreen(tile->_selectButton);
      all.push_back(tile->_selectButton);
    }
    // Only the open tab's grid is laid out.
    if (tab->_contents->gameObject()->activeInHierarchy()) Apart(all);
  }
  auto* heroes = market->_storePanels.back();
  s->Press(heroes->_onDeactivedHeader);
  Shoot("store-heroes");
  s->Press(market->_storePanels.at(1)->_onDeactivedHeader);
  Shoot("store-bombs");
  // Back to the heroes first, because the draw runs on the open tab.
  s->Press(heroes->_onDeactivedHeader);
  s->Press(market->_randomButton);
  // Long enough for the draw to be under way, yet before it ends and closes the store.
  s->w.StepSeconds(0.6);
  Shoot("store-hover");
  market->Hide();

  // The win screen at once, its bar at its new value.
  auto* canvas = test::ShippedStore::Find<main::ui::MainCanvasManager>();
  // Without the usual delay the win panel comes up within the 120 steps allowed below.
  canvas->_timeAndShowWinLosePanel = 0;
  test::ShippedStore::Find<GameManager>()->MakeCompleted();
  auto* win = test::ShippedStore::Find<main::ui::PanelWin>();
  ASSERT_TRUE(s->w.StepUntil([&] { return win->gameObject()->activeInHierarchy(); }, 120));
  s->w.Step();
  auto* widget = test::ShippedStore::Find<main::store::NextSkin>();
  ASSERT_TRUE(widget->gameObject()->activeInHierarchy());
  // Jumps to the end of the bar's run, so the picture does not depend on timing.
  widget->CompleteProgress();
  Shoot("win-nextskin");
}

// Two upright and two wide windows, so both orientations are laid out.
INSTANTIATE_TEST_SUITE_P(WindowSizes, StoreShots,
                         ::testing::Values(std::make_pair(540, 960), std::make_pair(720, 1560),
                                           std::make_pair(1280, 720), std::make_pair(960, 540)));

}  // namespace
}  // namespace ragshot
