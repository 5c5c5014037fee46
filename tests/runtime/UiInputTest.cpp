/*
 * Plays scripted pointer gestures into the world and checks which buttons, toggles and drag
 * handlers respond. A test builds its widgets, queues presses, moves and releases on w.input, lets
 * Run step the world until the queue is empty, and then reads counters filled by the subscribed
 * callbacks. Nothing is delivered until the world steps, so a check made before Run would see the
 * state from before the gesture.
 */
#include "UiFixture.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

class UiInputTest : public UiFixture {
 protected:
  // The button sits on the same object as its image, and tests read targetGraphic() without
  // setting it. `clicks` is kept as a pointer by the callback, so the counter has to live as long
  // as clicks can arrive.
  rt::Button* MakeButton(const std::string& name, Vector2 pos, int* clicks) {
    rt::Image* img = Box(name, pos, {300, 120});
    auto* b = img->gameObject()->AddComponent<rt::Button>();
    b->onClick.Subscribe([clicks] { ++*clicks; });
    return b;
  }
  void Run() {
    // The two further steps let the reaction to the last event, such as a tint change, settle
    // before the test looks.
    w.StepUntil([&] { return w.input->idle(); }, 200), w.Step(2);
  }
};

// One gesture and the number of clicks it adds, counted from zero.
struct ClickCase {
  const char* name;
  Vector2 press, release;
  int clicks;
};

TEST_F(UiInputTest, ButtonClicksOnlyWhenPressAndReleaseLandOnIt) {
  // The button reaches 150 units sideways and 60 up and down from its centre, so (140, 50) is just
  // inside its corner and (0, 400) is well outside.
  const Vector2 on = Px({0, 0}), onEdge = Px({140, 50}), off = Px({0, 400});
  const ClickCase cases[] = {
      {"tap", on, on, 1},
      {"release elsewhere on it", on, onEdge, 1},
      {"release off", on, off, 0},
      {"press off", off, on, 0},
  };
  int clicks = 0;
  // One button serves all the cases, so the counter is reset for each and no press may stay held
  // from one case to the next.
  MakeButton("button", {0, 0}, &clicks);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks = 0;
    w.input->Press(c.press);
    w.input->Move(c.release);
    w.input->Release(c.release);
    Run();
    EXPECT_EQ(clicks, c.clicks);
  }
  // Press and release in the same frame still clicks.
  clicks = 0;
  w.input->Together([&] {
    w.input->Press(on);
    w.input->Release(on);
  });
  Run();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, NonInteractableButtonsDoNotClickAndShowDisabledTint) {
  int clicks = 0;
  rt::Button* b = MakeButton("button", {0, 0}, &clicks);
  b->SetInteractable(false);
  w.input->Tap(Px({0, 0}));
  Run();
  EXPECT_EQ(clicks, 0);
  // Checked after Run, since the tint follows from the world's steps.
  EXPECT_EQ(b->targetGraphic()->canvasTint(), b->colors().disabledColor);

  // The button itself is on again, so the next missed click can only be due to the group. The
  // third tap, with both on, shows that neither switch leaves the button dead.
  b->SetInteractable(true);
  auto* group = b->gameObject()->AddComponent<rt::CanvasGroup>();
  group->SetInteractable(false);
  w.input->Tap(Px({0, 0}));
  Run();
  EXPECT_EQ(clicks, 0);
  group->SetInteractable(true);
  w.input->Tap(Px({0, 0}));
  Run();
  EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputTest, PressedTintWhileHeldAndTopmostButtonTakesTheClick) {
  int backClicks = 0, frontClicks = 0;
  rt::Button* back = MakeButton("back", {0, 0}, &backClicks);
  // Same place and parent as `back`; being created later puts it on top.
  rt::Button* front = MakeButton("front", {0, 0}, &frontClicks);
  w.input->Press(Px({0, 0}));
  // Stepped without a release, so the tints are read while the finger is still down.
  w.Step(2);
  EXPECT_EQ(front->targetGraphic()->canvasTint(), front->colors().pressedColor);
  EXPECT_EQ(back->targetGraphic()->canvasTint(), back->colors().normalColor);
  w.input->Release();
  Run();
  EXPECT_EQ(frontClicks, 1);
  EXPECT_EQ(backClicks, 0);
  // A lifted finger leaves nothing highlighted.
  EXPECT_EQ(front->targetGraphic()->canvasTint(), front->colors().normalColor);
}

// A drag container with a button inside: dragging takes the press from the button.
class DragCatcher : public rt::Component,
                    public rt::IBeginDragHandler,
                    public rt::IDragHandler,
                    public rt::IEndDragHandler {
 public:
  int begins = 0, drags = 0, ends = 0;
  Vector2 travelled;
  void OnBeginDrag(rt::PointerEventData&) override { ++begins; }
  void OnDrag(rt::PointerEventData& d) override {
    ++drags;
    // Sums the movement reported during the drag, in screen pixels.
    travelled += d.delta;
  }
  void OnEndDrag(rt::PointerEventData&) override { ++ends; }
};

TEST_F(UiInputTest, DragBeyondThresholdGoesToTheDragHandlerAndCancelsTheClick) {
  rt::Image* list = Box("list", {0, 0}, {800, 1200});
  auto* catcher = list->gameObject()->AddComponent<DragCatcher>();
  // The item has no drag handler of its own, so a drag that starts on it has to reach the catcher
  // on its parent.
  rt::Image* item = Box("item", {0, 0}, {300, 120}, list->transform());
  int clicks = 0;
  item->gameObject()->AddComponent<rt::Button>()->onClick.Subscribe([&] { ++clicks; });

  // Moving less than the threshold (10 px) is still a click.
  w.input->Press(Px({0, 0}));
  w.input->Move(Px({0, 0}) + Vector2(0, 6));
  w.input->Release(Px({0, 0}) + Vector2(0, 6));
  Run();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(catcher->begins, 0);

  w.input->Drag(Px({0, 0}), Px({0, 0}) + Vector2(0, 60), 6);
  Run();
  // Still the one click of the first gesture: the drag added none.
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(catcher->begins, 1);
  EXPECT_GE(catcher->drags, 1);
  EXPECT_EQ(catcher->ends, 1);
  // The tolerance lets the sum fall short by the 10 px threshold, which is travelled before the
  // drag counts as one.
  EXPECT_NEAR(catcher->travelled.y, 60, 10.01f);
}

TEST_F(UiInputTest, ToggleFlipsRaisesItsEventAndGroupsKeepOneOn) {
  // The mark lies over the centre of its background, so a tap there meets the mark first and the
  // click has to pass up to the toggle on the parent.
  auto makeToggle = [&](const std::string& name, Vector2 pos) {
    rt::Image* bg = Box(name, pos, {100, 100});
    rt::Image* mark = Box(name + "Mark", {0, 0}, {60, 60}, bg->transform());
    auto* t = bg->gameObject()->AddComponent<rt::Toggle>();
    t->SetGraphic(mark);
    return t;
  };
  rt::Toggle* a = makeToggle("a", {-200, 0});
  std::vector<bool> changes;
  // Subscribed after creation, so the list holds changes only and not the starting state, which is
  // on.
  a->onValueChanged.Subscribe([&](bool v) { changes.push_back(v); });
  EXPECT_TRUE(a->isOn());
  w.input->Tap(Px({-200, 0}));
  Run();
  EXPECT_FALSE(a->isOn());
  EXPECT_EQ(a->graphic()->canvasAlpha(), 0.0f);
  w.input->Tap(Px({-200, 0}));
  Run();
  EXPECT_TRUE(a->isOn());
  EXPECT_EQ(a->graphic()->canvasAlpha(), 1.0f);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));

  rt::Toggle* b = makeToggle("b", {200, 0});
  auto* group = rt::GameObject::Create("group")->AddComponent<rt::ToggleGroup>();
  // Switched off before joining, so that the group starts with `a` as its only lit toggle.
  b->SetIsOn(false);
  a->SetGroup(group);
  b->SetGroup(group);
  w.input->Tap(Px({200, 0}));
  Run();
  EXPECT_TRUE(b->isOn());
  EXPECT_FALSE(a->isOn());
  // `a` was not tapped; being switched off by the group raises its event as well.
  EXPECT_EQ(changes.back(), false);
  // The lit toggle of a group cannot switch itself off.
  w.input->Tap(Px({200, 0}));
  Run();
  EXPECT_TRUE(b->isOn());
  group->SetAllowSwitchOff(true);
  w.input->Tap(Px({200, 0}));
  Run();
  EXPECT_FALSE(b->isOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(UiInputTest, CopiedTilesInALayoutClickOnTheirOwn) {
  // A store-like row: a template tile copied into a horizontal layout.
  auto* row = Rect("row", {0, 0.5f}, {1, 0.5f}, {0, 0}, {0, 200});
  auto* layout = row->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
  // Keeps the tiles 200 wide, so with the spacing they start 240 units apart.
  layout->childControlWidth = layout->childForceExpandWidth = false;
  layout->spacing = 40;
  rt::Image* tile = Box("tile", {0, 0}, {200, 200});
  rt::Image* mark = Box("mark", {0, 0}, {50, 50}, tile->transform());
  // The target is a child of the tile, so a copied button has to be pointed at the mark inside its
  // own copy.
  tile->gameObject()->AddComponent<rt::Button>()->SetTargetGraphic(mark);
  // The template stays out of drawing and hit tests; each copy is switched on separately below.
  tile->gameObject()->SetActive(false);
  std::vector<int> clicked;
  std::vector<rt::Button*> buttons;
  for (int i = 0; i < 3; ++i) {
    rt::GameObject* copy = rt::Instantiate(tile->gameObject(), row->transform());
    copy->SetActive(true);
    auto* b = copy->GetComponent<rt::Button>();
    // `i` is captured by value so that each callback keeps its own tile's number.
    b->onClick.Subscribe([&clicked, i] { clicked.push_back(i); });
    buttons.push_back(b);
  }
  // The layout has to place the tiles before the tap is aimed at one.
  w.Step();
  // Each copy tints its own mark, not the template's.
  EXPECT_EQ(buttons[1]->targetGraphic()->gameObject()->transform()->parent(),
            buttons[1]->transform());
  // Tiles at x = 0, 240, 480 units: the second one's centre is 340 units from the left.
  w.input->Tap({340 * 0.5f, 480});
  w.StepUntil([&] { return w.input->idle(); }, 50);
  w.Step(2);
  // Braces make a list holding the single value 1: the second tile clicked once and the others not
  // at all.
  EXPECT_EQ(clicked, std::vector<int>{1});
}

}  // namespace
}  // namespace ragshot::test
