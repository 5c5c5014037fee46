/*
 * Drives immediate-mode buttons, drawing commands and the developer console's variables and window
 * placement, and checks what one frame of each leaves behind. A probe component runs a test's
 * lambda from OnGUI; the test queues pointer input, advances frames with Step, then reads its
 * click counters or the recorded GUI commands. GUI and DevConsole are reached through static
 * functions and keep their state between tests, so a test resets the one it uses before relying on
 * it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "runtime/render/DevConsole.h"
#include "runtime/render/GUI.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::GUI;
using rt::Rect;
using rt::Vector2;

// Runs a function as its OnGUI.
class GuiProbe : public rt::Component {
 public:
  // Tests swap this between frames to change what is on screen; while it is empty the component
  // stays alive and draws nothing.
  std::function<void()> draw;
  void OnGUI() override {
    if (draw) draw();
  }
};

// GUI rectangles are top-left; the pointer is bottom-left (960 high).
Vector2 At(float x, float yFromTop) { return {x, 960 - yFromTop}; }

// Fixture with two overlapping buttons. A covers x 100 to 300 and B x 200 to 400, both from 50 to
// 150 below the top, so x 150 hits A alone, 350 hits B alone and 250 hits both.
class GuiButtons : public ::testing::Test {
 protected:
  test::TestWorld w;
  GuiProbe* probe = nullptr;
  int clicksA = 0, clicksB = 0;
  void SetUp() override {
    rt::RenderSystem::Ensure();
    GUI::Reset();
    probe = rt::GameObject::Create("Probe")->AddComponent<GuiProbe>();
    probe->draw = [this] {
      if (GUI::Button(Rect(100, 50, 200, 100), "A")) ++clicksA;
      // B overlaps A's right half; A is asked first.
      if (GUI::Button(Rect(200, 50, 200, 100), "B")) ++clicksB;
    };
    // Draws one frame before the test body, so both buttons have been on screen once before a
    // pointer event arrives.
    w.Step();
  }
};

TEST_F(GuiButtons, ClickIsAPressAndAReleaseOverTheSameButton) {
  w.input->Press(At(150, 100));
  w.Step();
  EXPECT_EQ(clicksA, 0) << "pressing alone does not click";
  // The pointer has moved ten pixels each way but is still inside A, so the press and release
  // belong together.
  w.input->Release(At(160, 110));
  w.Step();
  EXPECT_EQ(clicksA, 1);
  w.Step(3);
  EXPECT_EQ(clicksA, 1) << "one click per release";
  EXPECT_EQ(clicksB, 0);
}

TEST_F(GuiButtons, ReleasingElsewhereOrPressingElsewhereIsNoClick) {
  // A drag with three moves takes five frames: press, three moves, release. The six steps below
  // play it out with one frame to spare.
  w.input->Drag(At(150, 100), At(150, 400), 3);  // slides off before the release
  w.Step(6);
  w.input->Drag(At(50, 400), At(150, 100), 3);  // pressed outside, released over A
  w.Step(6);
  EXPECT_EQ(clicksA, 0);
  EXPECT_EQ(clicksB, 0);
}

TEST_F(GuiButtons, OverlapGoesToTheFirstButtonAskedAndSameFrameTapCounts) {
  // x 250 lies inside both buttons. A is asked first and takes the click, so B must not count it
  // as well.
  w.input->Tap(At(250, 100));
  w.Step(3);
  EXPECT_EQ(clicksA, 1);
  EXPECT_EQ(clicksB, 0);
  // Both edges land in one frame, so the button is not held when OnGUI asks. The click has to be
  // found from the edges alone, here over B.
  w.input->Together([&] {
    w.input->Press(At(350, 100));
    w.input->Release(At(350, 100));
  });
  w.Step(2);
  EXPECT_EQ(clicksB, 1);
}

TEST_F(GuiButtons, AButtonThatIsGoneByTheReleaseLosesTheClick) {
  w.input->Press(At(150, 100));
  w.Step();
  auto draw = probe->draw;
  // For one frame A is not asked for at all, which must drop the press it was holding. When A
  // returns, the release over it finds no press to complete.
  probe->draw = nullptr;
  w.Step();
  probe->draw = draw;
  w.input->Release(At(150, 100));
  w.Step();
  EXPECT_EQ(clicksA, 0);
  // The pointer is inside this rectangle, yet the call returns false because no OnGUI is running.
  EXPECT_FALSE(GUI::Button(Rect(0, 0, 960, 960), "outside OnGUI"));
}

TEST(GuiDrawing, RecordsCommandsInCallOrderAndSkipsInactiveAndFaultyComponents) {
  test::TestWorld w;
  rt::RenderSystem::Ensure();
  GUI::Reset();
  auto* a = rt::GameObject::Create("A")->AddComponent<GuiProbe>();
  a->draw = [] {
    rt::GUIStyle s;
    s.fontSize = 19;
    s.alignment = rt::TextAnchor::UpperRight;
    GUI::Label(Rect(0, 19, 540, 19), "line", s);
    GUI::SetColor(rt::Color(1, 1, 1, 0.5f));
    GUI::DrawRect(Rect(1, 2, 3, 4), rt::Color::red());
  };
  auto* broken = rt::GameObject::Create("Broken")->AddComponent<GuiProbe>();
  // The exception must be caught and logged for this component alone, so that Last, created after
  // it, still draws.
  broken->draw = [] { throw std::runtime_error("boom"); };
  auto* hidden = rt::GameObject::Create("Hidden")->AddComponent<GuiProbe>();
  hidden->draw = [] { GUI::Box(Rect(0, 0, 10, 10), "hidden"); };
  auto* last = rt::GameObject::Create("Last")->AddComponent<GuiProbe>();
  last->draw = [] { GUI::Box(Rect(5, 6, 7, 8), "box"); };
  w.Step();
  // The first frame included the hidden box. After this, the second frame must leave it out.
  hidden->gameObject()->SetActive(false);
  w.Step();

  const auto& cmds = GUI::commands();
  // The list holds the latest frame only: label, rectangle and box. If frames piled up, the four
  // commands of the first would make it seven.
  ASSERT_EQ(cmds.size(), 3u);
  EXPECT_EQ(cmds[0].kind, rt::GUICommand::Kind::Label);
  EXPECT_EQ(cmds[0].rect, Rect(0, 19, 540, 19));
  EXPECT_EQ(cmds[0].style.alignment, rt::TextAnchor::UpperRight);
  EXPECT_EQ(cmds[1].kind, rt::GUICommand::Kind::Rect);
  // The tint multiplies the drawn colour: opaque red times alpha 0.5 gives (1, 0, 0, 0.5).
  EXPECT_EQ(cmds[1].color, rt::Color(1, 0, 0, 0.5f)) << "tinted by GUI::color";
  EXPECT_EQ(cmds[2].text, "box");
  EXPECT_EQ(cmds[2].color, rt::Color::white()) << "the tint resets every component frame";
  EXPECT_TRUE(w.Logged("Exception in"));
  EXPECT_TRUE(w.Logged("boom"));
}

// A component that draws nothing.
class Silent : public rt::Component {};

TEST(GuiDrawing, ComponentsAddedLaterDrawAndReenabledOnesDrawAgain) {
  test::TestWorld w;
  rt::RenderSystem::Ensure();
  GUI::Reset();
  auto* first = rt::GameObject::Create("First")->AddComponent<GuiProbe>();
  first->draw = [] { GUI::Box(Rect(0, 0, 1, 1), "first"); };
  // Components without an OnGUI of their own are mixed in, so that the draw list has to pick out
  // the right ones as objects come and go.
  rt::GameObject::Create("Quiet")->AddComponent<Silent>();
  w.Step(3);
  auto* late = rt::GameObject::Create("Late")->AddComponent<GuiProbe>();
  late->draw = [] { GUI::Box(Rect(0, 0, 1, 1), "late"); };
  rt::GameObject::Create("Quiet2")->AddComponent<Silent>();
  w.Step();
  ASSERT_EQ(GUI::commands().size(), 2u);
  // Late was created after First and is drawn after it.
  EXPECT_EQ(GUI::commands()[1].text, "late");
  first->SetEnabled(false);
  w.Step();
  ASSERT_EQ(GUI::commands().size(), 1u);
  first->SetEnabled(true);
  w.Step();
  EXPECT_EQ(GUI::commands().size(), 2u);
  // One that wakes on a later frame than the silent ones around it still joins.
  auto* hiddenObject = rt::GameObject::Create("Hidden");
  // The object is switched off before the component is added, so the component does not wake until
  // SetActive(true) below.
  hiddenObject->SetActive(false);
  auto* hidden = hiddenObject->AddComponent<GuiProbe>();
  hidden->draw = [] { GUI::Box(Rect(0, 0, 1, 1), "hidden"); };
  for (int i = 0; i < 3; ++i) {
    rt::GameObject::Create("Quiet" + std::to_string(i + 3))->AddComponent<Silent>();
    w.Step();
  }
  EXPECT_EQ(GUI::commands().size(), 2u);
  hiddenObject->SetActive(true);
  w.Step();
  ASSERT_EQ(GUI::commands().size(), 3u);
  EXPECT_EQ(GUI::commands()[2].text, "hidden");
}

TEST(DevConsoleRegistry, ClampsToTheRangeNotifiesAndRefusesUnknownNames) {
  test::TestWorld w;
  rt::DevConsole::Reset();
  int coins = 250;
  bool god = false;
  // The console is given the variable's address and writes straight into it, so coins changes
  // without being read back.
  rt::DevConsole::AddInt("Coins", &coins, 0, 1000000);
  rt::DevConsole::AddBool("God", &god);
  std::vector<std::string> seen;
  rt::DevConsole::changed().Subscribe([&](const std::string& n) { seen.push_back(n); });
  int coinChanges = 0;
  int id = rt::DevConsole::OnChange("Coins", [&] { ++coinChanges; });

  EXPECT_TRUE(rt::DevConsole::SetInt("Coins", 5000));
  EXPECT_EQ(coins, 5000);
  // An out-of-range value still counts as a successful set; it is clamped to the nearest limit,
  // here -3 to 0.
  EXPECT_TRUE(rt::DevConsole::SetInt("Coins", -3));
  EXPECT_EQ(coins, 0);
  // coins is 0 and already fits the new range, so this adds no notification to the three counted
  // below.
  rt::DevConsole::SetRange("Coins", 0, 10);
  rt::DevConsole::SetInt("Coins", 99);
  EXPECT_EQ(coins, 10);
  EXPECT_TRUE(rt::DevConsole::SetBool("God", true));
  EXPECT_TRUE(god);
  // The three changes are 5000, -3 stored as 0, and 99 stored as 10. Setting God reaches the
  // general event but not this callback.
  EXPECT_EQ(coinChanges, 3);
  EXPECT_EQ(seen, (std::vector<std::string>{"Coins", "Coins", "Coins", "God"}));

  EXPECT_FALSE(rt::DevConsole::SetInt("God", 1)) << "wrong kind";
  EXPECT_FALSE(rt::DevConsole::SetInt("Keys", 1));
  EXPECT_TRUE(w.Logged("no integer variable named 'Keys'"));
  rt::DevConsole::Unsubscribe(id);
  rt::DevConsole::Remove("Coins");
  EXPECT_FALSE(rt::DevConsole::Has("Coins"));
  // god is still registered by address and is a local, so the registry must let go of it before
  // the test returns.
  rt::DevConsole::Reset();
}

TEST(DevConsoleWindow, SitsWhereTheGameSaysAndStaysOnShortScreens) {
  rt::DevConsole::Reset();
  struct Case {
    const char* what;
    float top;
    int width, height;
    rt::Rect area;
  };
  // The window keeps 8 pixels clear at the sides and the bottom: 158 + 794 = 952 = 960 - 8. On the
  // short screen a top of 300 would leave 52 pixels, so it moves up to 352 - 160 = 192 to be 160
  // high. At 100 pixels even that does not fit, so it starts at 8 and takes the remaining 84.
  const Case cases[] = {
      {"under the overlay lines by default",
       -1,
       540,
       960,
       {8, 8 + 960 * 0.065f, 524, 960 - 16 - 960 * 0.065f}},
      {"from the asked top to the bottom", 158, 540, 960, {8, 158, 524, 794}},
      {"moved up on a short screen", 300, 640, 360, {8, 192, 624, 160}},
      {"a tiny screen keeps it on screen", 50, 100, 100, {8, 8, 84, 84}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    rt::DevConsole::SetWindowTop(c.top);
    // The screen size is passed in, so no real window of that size is needed.
    const rt::Rect a = rt::DevConsole::windowArea(c.width, c.height);
    EXPECT_NEAR(a.x, c.area.x, 0.01f);
    EXPECT_NEAR(a.y, c.area.y, 0.01f);
    EXPECT_NEAR(a.width, c.area.width, 0.01f);
    EXPECT_NEAR(a.height, c.area.height, 0.01f);
  }
  rt::DevConsole::Reset();
  EXPECT_EQ(rt::DevConsole::windowArea(540, 960).y, 8 + 960 * 0.065f) << "Reset forgets the place";
}

}  // namespace
}  // namespace ragshot
