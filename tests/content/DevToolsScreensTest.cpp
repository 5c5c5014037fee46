/*
 * Drives the developer tools by simulated taps and drags on the main canvas and checks the result
 * in static state, scene objects and the text drawn through rt::GUI. Corner taps activate the
 * tools, console actions then open the testing canvas or the mediation debugger, and closing
 * either brings the console back. Activation, console visibility, the ad SDK and the screen size
 * are static and outlive a scene load, so the fixture or the test resets them. Input positions
 * count up from the bottom of the screen while GUI rectangles count down from the top, hence the
 * repeated height minus y.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "content/MainCanvasWorld.h"
#include "content/ui/DevToolsLayout.h"
#include "game/engine/CoinsData.h"
#include "game/engine/testing/ConsoleWindow.h"
#include "game/engine/testing/FPSDisplay.h"
#include "game/engine/testing/LunarActivator.h"
#include "game/engine/testing/LunarVariables.h"
#include "game/engine/testing/TestingCanvas.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/testing/InputFieldAddMoney.h"
#include "game/main/testing/InputFieldLevelID.h"
#include "game/main/ui/LevelsProgress.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "runtime/input/Input.h"
#include "runtime/render/DevConsole.h"
#include "runtime/render/GUI.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/services/AdMediationDebugger.h"
#include "runtime/services/AdMediationSdk.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot {
namespace {

using engine::testing::ConsoleWindow;
using engine::testing::TestingCanvas;
using main::LunarActivator;
using rt::DevConsole;
using Sdk = rt::services::AdMediationSdk;

// Corners 0 and 2 are diagonal opposites, so their average is the middle. The result has its
// origin at the bottom-left, as the simulated input expects.
rt::Vector2 Centre(rt::Component* c) {
  auto k = c->GetComponent<rt::RectTransform>()->GetWorldCorners();
  return {(k[0].x + k[2].x) * 0.5f, (k[0].y + k[2].y) * 0.5f};
}

// Where a piece of the canvas and everything in it shows, in pixels from the top-left.
rt::Rect ScreenBounds(rt::Component* c) {
  const float h = static_cast<float>(rt::Input::screenHeight());
  // The limits start inverted so that the first corner replaces all four. With no corners at all
  // the width and height would come out negative.
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (auto* r : c->GetComponentsInChildren<rt::RectTransform>(true))
    for (const auto& k : r->GetWorldCorners()) {
      x0 = std::min(x0, k.x), x1 = std::max(x1, k.x);
      // Flips y: on a 960 px high screen a corner at 900 from the bottom becomes 60 from the top,
      // which makes the result comparable with DevConsole::windowArea.
      y0 = std::min(y0, h - k.y), y1 = std::max(y1, h - k.y);
    }
  return {x0, y0, x1 - x0, y1 - y0};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: one ending
// at x = 10 and another starting there are apart.
bool Overlap(const rt::Rect& a, const rt::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// The real main canvas with the developer tools on it, loaded into a level.
struct DevTools : ::testing::Test {
  test::MainCanvasWorld m;
  // Refers into m, so it must stay declared after it.
  test::TestWorld& w = m.world.w;

  void SetUp() override {
    // Static state left by an earlier test would make the tools appear without any taps, so it is
    // cleared before the canvas loads.
    DevConsole::Reset();
    LunarActivator::isActivated = false;
    TestingCanvas::isEnableMode = false;
    Sdk::ResetForTests();
    content::RegisterDevTools();
    rt::RenderSystem::Ensure();
    m.Load();
  }
  void TearDown() override {
    LunarActivator::isActivated = false;
    DevConsole::Reset();
    Sdk::ResetForTests();
  }

  // The position is worked out at the moment of the tap, so it follows the current layout. The
  // steps afterwards let the game handle the press and release before the caller checks anything.
  void Tap(rt::Component* c) {
    w.input->Tap(Centre(c));
    w.Step(3);
  }
  // Taps each of the three buttons kTapsPerButton times, one button after the other. A failed
  // ASSERT in here ends this helper only, not the test that called it.
  void Activate() {
    auto* a = test::MainCanvasWorld::Find<LunarActivator>();
    ASSERT_TRUE(a);
    for (rt::Button* b : {a->m_Button1, a->m_Button2, a->m_Button3})
      for (int i = 0; i < LunarActivator::kTapsPerButton; ++i) Tap(b);
    ASSERT_TRUE(LunarActivator::isActivated);
  }
  // Matches the beginning of a text only, because labels such as "Init Env: " are followed by a
  // value that varies.
  bool Drew(const std::string& start) {
    for (const auto& c : rt::GUI::commands())
      if (c.text.rfind(start, 0) == 0) return true;
    return false;
  }
  // Uses EXPECT because ASSERT needs a function returning void. The result can be null, so callers
  // check it. The step gives the canvas a frame to appear.
  TestingCanvas* OpenCanvas() {
    EXPECT_TRUE(DevConsole::RunAction(ConsoleWindow::kTestingCanvasAction));
    w.Step();
    return test::MainCanvasWorld::Find<TestingCanvas>();
  }
};

TEST_F(DevTools, CornerTapsOpenTheConsoleAndOverlayWithoutAimingAndItStaysForLaterLevels) {
  auto* a = test::MainCanvasWorld::Find<LunarActivator>();
  ASSERT_TRUE(a);
  // A frame has to run first, otherwise the missing overlay text would prove nothing.
  w.Step();
  EXPECT_FALSE(Drew("Init Env: "));
  Activate();
  w.Step();
  EXPECT_TRUE(DevConsole::visible());
  EXPECT_TRUE(test::MainCanvasWorld::Find<ConsoleWindow>());
  EXPECT_TRUE(test::MainCanvasWorld::Find<testing::LunarVariables>());
  EXPECT_TRUE(Drew("Init Env: "));
  EXPECT_TRUE(Drew("AB Variant: "));
  EXPECT_TRUE(DevConsole::Has("Coins"));
  // Fifteen taps in the corners never started an aim.
  rt::GameObject* aimView = test::MainCanvasWorld::Named("ZoomInPanel");
  ASSERT_TRUE(aimView);
  EXPECT_FALSE(aimView->activeSelf());

  // The next level brings the tools back by themselves, once each.
  DevConsole::SetVisible(false);
  // LunarActivator::isActivated is still true from the taps above, and that is what brings the
  // tools back in the freshly loaded scene.
  m.Load();
  w.Step();
  EXPECT_EQ(rt::FindObjectsOfType<ConsoleWindow>().size(), 1u);
  EXPECT_EQ(rt::FindObjectsOfType<engine::FPSDisplay>().size(), 1u);
  EXPECT_FALSE(DevConsole::visible());  // closed stays closed until asked for
  Activate();
  EXPECT_TRUE(DevConsole::visible());
  EXPECT_EQ(rt::FindObjectsOfType<ConsoleWindow>().size(), 1u);
}

TEST_F(DevTools, ConsoleWindowLeavesTheRestartButtonAndLevelStripInReachOnBothScreens) {
  Activate();
  // Portrait comes twice so that going back from landscape is covered as well.
  for (auto [width, height] : {std::pair{540, 960}, std::pair{1280, 720}, std::pair{540, 960}}) {
    SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
    rt::Input::SetScreenSize(width, height);
    // Loading after the size change lays the canvas out for the new screen. The console was left
    // visible by Activate and is expected to stay so across each load.
    m.Load();
    w.Step(2);
    ASSERT_TRUE(DevConsole::visible());
    auto* normal = test::MainCanvasWorld::Find<main::ui::ZoomOutPanel>();
    auto* strip = test::MainCanvasWorld::Find<main::ui::LevelsProgress>();
    ASSERT_TRUE(normal && normal->_replayButton && strip);
    const rt::Rect restart = ScreenBounds(normal->_replayButton);
    const rt::Rect levels = ScreenBounds(strip);
    // Guards the overlap checks below: a button or strip collapsed to almost nothing would make
    // them say little.
    ASSERT_GT(restart.width, 20);
    ASSERT_GT(levels.width, 100);
    // The window never leaves this area (it scrolls inside when the area is too short).
    const rt::Rect area = DevConsole::windowArea(width, height);
    EXPECT_FALSE(Overlap(area, restart));
    EXPECT_FALSE(Overlap(area, levels));
    EXPECT_GE(area.x, 0);
    EXPECT_LE(area.xMax(), width);
    EXPECT_LE(area.yMax(), height);
    // Room for the whole console with the game's variables (about 310 px in its 18 px font).
    EXPECT_GE(area.height, 320);
    EXPECT_LT(area.y, height * 0.3f) << "just below the top buttons, not pushed far down";
  }
  // The screen size is static, so the usual one is put back for later tests.
  rt::Input::SetScreenSize(540, 960);
}

TEST_F(DevTools, TestingCanvasShowsTheValuesAndSaveAddsTheEnteredCoins) {
  // The canvas works on these same shared assets, so what a save changes can be read here
  // directly.
  auto coins = data::AssetDatabase::Get<engine::CoinsData>(content::assets::kCoinsData);
  auto gameData = data::AssetDatabase::Get<main::GameData>(content::assets::kGameData);
  coins->SetTotalCoins(250);
  Activate();
  TestingCanvas* canvas = OpenCanvas();
  ASSERT_TRUE(canvas);
  EXPECT_FALSE(DevConsole::visible()) << "the console window steps aside for the canvas";
  auto* money = test::MainCanvasWorld::Find<main::testing::InputFieldAddMoney>();
  ASSERT_TRUE(money);
  EXPECT_EQ(money->_inputField[0]->text(), "250");
  // Asks for the canvas a second time while it is open, which must not create another.
  EXPECT_EQ(DevConsole::RunAction(ConsoleWindow::kTestingCanvasAction), true);
  w.Step();
  EXPECT_EQ(rt::FindObjectsOfType<TestingCanvas>().size(), 1u) << "one canvas at a time";

  // Keys typed on the pad: tap the field, rub out the 0, tap 2.
  rt::Transform* card = canvas->transform()->Find("Card");
  ASSERT_TRUE(card);
  Tap(card->Find("Keys/Field")->GetComponent<rt::InputField>());
  EXPECT_TRUE(card->Find("Keys/Field")->GetComponent<rt::InputField>()->isFocused());
  Tap(card->Find("Key\u232b")->GetComponent<rt::Button>());
  Tap(card->Find("Key2")->GetComponent<rt::Button>());
  EXPECT_EQ(card->Find("Keys/Field")->GetComponent<rt::InputField>()->text(), "2");

  // One press saves all the fields: 250 held plus the 250 shown gives 500 coins, and the 2 typed
  // on the pad leaves 2 keys.
  Tap(canvas->_reloadButton);
  EXPECT_EQ(coins->totalCoins(), 500) << "the untouched field's 250 was added";
  EXPECT_EQ(gameData->totalKeys(), 2);
  EXPECT_FALSE(GameManager::isFinished());

  // An unparsable number passes -1: the coins refuse it, the test level stays in range.
  money->_inputField[0]->SetText("");
  auto* level = test::MainCanvasWorld::Find<main::testing::InputFieldLevelID>();
  level->_inputField[1]->SetText("-");
  Tap(canvas->_reloadButton);
  EXPECT_EQ(coins->totalCoins(), 500);
  EXPECT_EQ(level->_settings->indexTestLevel, 0);
  // The failed parse of the emptied coins field ends up in the log instead of breaking the button
  // press.
  EXPECT_TRUE(w.Logged("The input string '' was not in a correct format."));

  Tap(canvas->_exitButton);
  EXPECT_FALSE(test::MainCanvasWorld::Find<TestingCanvas>());
  EXPECT_TRUE(DevConsole::visible()) << "the console window comes back";
}

TEST_F(DevTools, MediationDebuggerListsTheUnitsTakesTheTapsAndClosesBackToTheLevel) {
  Sdk::SetSdkKey("local-key-0001");
  // Initialisation and loading both take simulated time: the first wait lets the SDK start before
  // an ad is requested, the second lets that request finish.
  Sdk::InitializeSdk({"a41e8d03c7f2965b", "7b2d5e90f1c34a86"});
  w.StepSeconds(0.2);
  Sdk::LoadInterstitial("a41e8d03c7f2965b");
  w.StepSeconds(1);
  Activate();
  // Taken before the debugger opens, to show later that the panel does not pause or slow the game.
  const float timeScale = rt::Time::timeScale();
  ASSERT_TRUE(DevConsole::RunAction(ConsoleWindow::kMediationDebuggerAction));
  w.Step();
  ASSERT_TRUE(Sdk::IsMediationDebuggerShowing());
  EXPECT_FALSE(DevConsole::visible());
  auto units = Sdk::adUnitStatuses();
  ASSERT_EQ(units.size(), 2u);
  // Units are listed in the order given at initialisation. Only the first was loaded, so the
  // second is still "not requested".
  EXPECT_EQ(units[0].format, "interstitial");
  EXPECT_EQ(units[0].state, "ready");
  EXPECT_EQ(units[1].state, "not requested");
  EXPECT_TRUE(Drew("Mediation Debugger"));
  EXPECT_TRUE(Drew("DoesNotApply"));

  // A tap on the hidden corner under the panel counts for nothing; the game goes on.
  auto* a = test::MainCanvasWorld::Find<LunarActivator>();
  int clicks = 0;
  // The handler stays subscribed to the end of the test, so the same counter shows both the
  // blocked tap and the one that gets through after closing.
  a->m_Button1->onClick.Subscribe([&] { ++clicks; });
  Tap(a->m_Button1);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rt::Time::timeScale(), timeScale);

  // Close: pressed and released on the button (top-left based rectangle).
  rt::Rect close = rt::services::AdMediationDebugger::closeButtonRect();
  const float h = static_cast<float>(rt::Input::screenHeight());
  w.input->Tap({close.x + close.width / 2, h - (close.y + close.height / 2)});
  w.Step(3);
  EXPECT_FALSE(Sdk::IsMediationDebuggerShowing());
  EXPECT_TRUE(DevConsole::visible());
  EXPECT_FALSE(GameManager::isFinished());
  Tap(a->m_Button1);
  EXPECT_EQ(clicks, 1) << "taps reach the game again";
}

// Where the debugger drew a text this frame (top-left pixels); nothing when it did not.
std::optional<rt::Rect> DrawnAt(const std::string& text) {
  for (const auto& c : rt::GUI::commands())
    if (c.text == text) return c.rect;
  return std::nullopt;
}

TEST_F(DevTools, MediationDebuggerScrollsALongListByDragAndStopsAtBothEnds) {
  using Debugger = rt::services::AdMediationDebugger;
  struct Case {
    int width, height, units;
  };
  for (const Case c :
       {Case{540, 960, 3}, Case{1280, 720, 3}, Case{540, 960, 40}, Case{1280, 720, 40}}) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + ", " +
                 std::to_string(c.units) + " units");
    // Drops the units of the previous round, which would otherwise mix with this round's list.
    Sdk::ResetForTests();
    rt::Input::SetScreenSize(c.width, c.height);
    std::vector<std::string> ids;
    // Ids run from unit-100 upwards. At least three are needed, because the first three each get a
    // kind of ad below.
    for (int i = 0; i < c.units; ++i) ids.push_back("unit-" + std::to_string(100 + i));
    Sdk::SetSdkKey("local-key-0001");
    Sdk::InitializeSdk(ids);
    w.StepSeconds(0.2);
    // As the game has them: a banner, an interstitial and a rewarded ad.
    Sdk::CreateBanner(ids[0], Sdk::BannerPosition::BottomCenter);
    Sdk::ShowBanner(ids[0]);
    Sdk::LoadInterstitial(ids[1]);
    Sdk::LoadRewardedAd(ids[2]);
    w.StepSeconds(1);
    Sdk::ShowMediationDebugger();
    w.Step();
    ASSERT_TRUE(Sdk::IsMediationDebuggerShowing());
    const std::optional<rt::Rect> heading = DrawnAt("Ad units");
    // A row below the screen edge is still among the draw commands, so the last unit is found even
    // in the long list.
    const std::optional<rt::Rect> last = DrawnAt(ids.back());
    ASSERT_TRUE(heading && last);
    const float h = static_cast<float>(c.height), x = c.width * 0.5f;
    auto dragUp = [&](float pixels) {
      // The drag is centred on the screen so that both ends stay on it. With y counting upwards,
      // 200 on a 960 px screen goes from 380 to 580; a negative amount drags down.
      w.input->Drag({x, h * 0.5f - pixels / 2}, {x, h * 0.5f + pixels / 2}, 4);
      w.StepUntil([&] { return w.input->idle(); });
      // One more frame after the input has run out, so the draw commands show the final scroll
      // position.
      w.Step();
    };

    if (c.units == 3) {
      // It all fits: a drag moves nothing and the last unit is on screen as it was.
      EXPECT_EQ(Debugger::maxScroll(), 0);
      EXPECT_LE(last->yMax(), h);
      dragUp(300);
      EXPECT_EQ(Debugger::scroll(), 0);
      EXPECT_EQ(DrawnAt("Ad units")->y, heading->y);
      EXPECT_TRUE(Sdk::IsMediationDebuggerShowing()) << "a drag is no press on Close";
    } else {
      // More than 400 px of room means the 200 px drag below cannot run into the end and must move
      // the list by its full length.
      ASSERT_GT(Debugger::maxScroll(), 400);
      EXPECT_GT(last->y, h) << "the list starts at the top and runs off the bottom";
      dragUp(200);
      EXPECT_FLOAT_EQ(Debugger::scroll(), 200);
      EXPECT_FLOAT_EQ(DrawnAt("Ad units")->y, heading->y - 200) << "the list follows the finger";
      // Goes 300 px further back than the list was scrolled, so it has to be cut off at 0.
      dragUp(-500);
      EXPECT_EQ(Debugger::scroll(), 0) << "stops at the top";
      EXPECT_FLOAT_EQ(DrawnAt("Ad units")->y, heading->y);
      // Twelve drags of 0.8 screen heights make 6912 px on the 720 px screen, which has to exceed
      // the list's maximum scroll for the end to be reached.
      for (int i = 0; i < 12; ++i) dragUp(h * 0.8f);
      EXPECT_FLOAT_EQ(Debugger::scroll(), Debugger::maxScroll()) << "stops at the end";
      // ... with the last unit on screen, below the title bar and the close button.
      const rt::Rect end = *DrawnAt(ids.back());
      EXPECT_GT(end.y, Debugger::closeButtonRect().yMax());
      EXPECT_LE(end.yMax(), h);
    }
    // Close is where it was; opened again, the list starts at the top.
    const rt::Rect close = Debugger::closeButtonRect();
    w.input->Tap({close.x + close.width / 2, h - (close.y + close.height / 2)});
    w.Step(3);
    EXPECT_FALSE(Sdk::IsMediationDebuggerShowing());
    Sdk::ShowMediationDebugger();
    w.Step();
    // The long list was closed at its very end, so 0 here shows that opening resets the scroll.
    EXPECT_EQ(Debugger::scroll(), 0);
    Sdk::HideMediationDebugger();
  }
  rt::Input::SetScreenSize(540, 960);
}

}  // namespace
}  // namespace ragshot
