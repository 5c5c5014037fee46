/*
 * Checks how GameCanvas shows, hides and switches panels, and which panel it then counts as
 * active. Test panels write each call into one list owned by the fixture, so the order of calls
 * can be compared across panels. The tests also look at the canvas's own record of panels, which
 * ClearAllPanels walks and empties.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/GameCanvas.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::core::ui {
namespace {

struct Calls {
  std::vector<std::string> list;
};

// Being a component as well as an IPanel, a panel can be destroyed with its game object, which the
// tests of dead entries need.
struct Panel : rt::Component, IPanel {
  void Show() override { calls->list.push_back(id + ".Show"); }
  void Hide() override { calls->list.push_back(id + ".Hide"); }
  std::string id;
  // Must be set before the first Show or Hide, since both dereference it; MakePanel does so.
  Calls* calls = nullptr;
};

struct Canvas : GameCanvas {
  using GameCanvas::_panels;
  using GameCanvas::ClearAllPanels;
  using GameCanvas::HidePanel;
  using GameCanvas::ShowPanel;
  using GameCanvas::SwitchPanel;
};

struct CanvasFixture : ::testing::Test {
  Panel* MakePanel(const std::string& id) {
    auto* p = rt::GameObject::Create(id)->AddComponent<Panel>();
    p->id = id;
    p->calls = &calls;
    return p;
  }
  // Declared before the canvas because member initialisers run in this order, and the canvas
  // object is created inside the world.
  test::TestWorld w;
  Calls calls;
  Canvas* canvas = rt::GameObject::Create("canvas")->AddComponent<Canvas>();
};

TEST_F(CanvasFixture, SwitchHidesTheActivePanelAndShowsTheNewOne) {
  Panel* a = MakePanel("a");
  Panel* b = MakePanel("b");

  canvas->SwitchPanel(a);  // nothing active yet: only shows
  EXPECT_EQ(calls.list, (std::vector<std::string>{"a.Show"}));
  canvas->SwitchPanel(b);
  canvas->SwitchPanel(b);  // the active one again: hidden, then shown
  EXPECT_EQ(calls.list,
            (std::vector<std::string>{"a.Show", "a.Hide", "b.Show", "b.Hide", "b.Show"}));
  EXPECT_EQ(canvas->GetActivatePanel(), b);
  EXPECT_EQ(canvas->_panels.size(), 5u);  // every show and hide is remembered
}

TEST_F(CanvasFixture, AbsentPanelFailsBeforeAnythingIsHidden) {
  Panel* a = MakePanel("a");
  canvas->SwitchPanel(a);
  calls.list.clear();

  EXPECT_THROW(canvas->SwitchPanel(nullptr), rt::MissingReferenceException);
  EXPECT_THROW(canvas->ShowPanel(nullptr), rt::MissingReferenceException);
  EXPECT_THROW(canvas->HidePanel(nullptr), rt::MissingReferenceException);
  // An absent panel is refused before the active one is touched; otherwise "a.Hide" would be
  // listed here.
  EXPECT_TRUE(calls.list.empty());
  EXPECT_EQ(canvas->GetActivatePanel(), a);
  EXPECT_EQ(canvas->_panels.size(), 1u);
}

TEST_F(CanvasFixture, ClearAllPanelsHidesEveryLiveEntryAndKeepsTheActivePanel) {
  Panel* a = MakePanel("a");
  Panel* b = MakePanel("b");
  Panel* gone = MakePanel("gone");
  canvas->SwitchPanel(a);
  // Hiding a panel records it too, so b is hidden a second time by ClearAllPanels although it was
  // never shown.
  canvas->HidePanel(b);
  // ShowPanel records the panel but does not make it the active one, which is why a is still
  // active at the end.
  canvas->ShowPanel(gone);
  rt::Destroy(gone->gameObject());
  w.Step();
  calls.list.clear();

  canvas->ClearAllPanels();
  EXPECT_EQ(calls.list, (std::vector<std::string>{"a.Hide", "b.Hide"}));
  EXPECT_TRUE(canvas->_panels.empty());
  EXPECT_EQ(canvas->GetActivatePanel(), a);

  // A destroyed active panel counts as none.
  Panel* c = MakePanel("c");
  canvas->SetActivatePanel(c);
  rt::Destroy(c->gameObject());
  w.Step();
  EXPECT_EQ(canvas->GetActivatePanel(), nullptr);
  calls.list.clear();
  // Only "b.Show" may follow: trying to hide the destroyed panel would touch a dead object.
  canvas->SwitchPanel(b);
  EXPECT_EQ(calls.list, (std::vector<std::string>{"b.Show"}));
}

}  // namespace
}  // namespace ragshot::core::ui
