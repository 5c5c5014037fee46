/*
 * Builds the retained-mode demo panel entirely in code and returns its canvas object. Node creates
 * each rectangle and Label puts stretched text inside one; BuildDemoUi nests them and adds images,
 * a layout group and a button. Two parts keep working after the build: RadialSweep animates the
 * ring on each update, and the button's handler recolours its face and rewrites its label from a
 * counter that it owns.
 */
#include "content/demo/DemoUi.h"

#include <cmath>
#include <string>

#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::content::demo {

namespace {

using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::Vector2;

// Sweeps a radial fill once a second (real time, so slow motion does not slow it).
class RadialSweep : public rt::Component {
 public:
  rt::Image* image = nullptr;
  void Update() override {
    if (!image) return;
    // The remainder runs from 0 to 2: the first second fills the ring clockwise, the second
    // empties it with the direction reversed. At 0.25 the amount is 0.25 and rising, at 1.75 it is
    // 0.25 and falling. The direction flips when the ring is full or empty, so no jump shows.
    float t = static_cast<float>(std::fmod(rt::Time::unscaledTime(), 2.0));
    image->SetFillClockwise(t < 1);
    image->SetFillAmount(t < 1 ? t : 2 - t);
  }
};

// Where the two anchors differ on an axis, the size is added to the parent's extent, so -80 means
// 80 narrower than the parent. Where they are equal, it is the plain size.
RectTransform* Node(const char* name, rt::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return r;
}

// The text fills its parent, so the parent's rectangle decides where the alignment places it. It
// is no raycast target, so a tap on the words lands on the graphic behind, such as the button's
// face.
rt::Text* Label(rt::Transform* parent, const std::string& s, int size, rt::TextAnchor align) {
  RectTransform* r = Node("Label", parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
  auto* t = r->gameObject()->AddComponent<rt::Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetFontStyle(rt::Text::FontStyle::Bold);
  t->SetAlignment(align);
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

GameObject* BuildDemoUi() {
  // An event system that is already current is reused. A new one is created outside the returned
  // root, so it does not go away with the panel.
  if (!rt::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
  GameObject* root = GameObject::Create("Demo UI");
  root->AddComponent<rt::Canvas>();
  root->AddComponent<RectTransform>();
  root->AddComponent<rt::GraphicRaycaster>();

  // Panel above the immediate-mode title and button at the bottom of the screen.
  RectTransform* panel = Node("Panel", root->transform(), {0, 0}, {1, 0}, {0, 300}, {-80, 440});
  // With the pivot on the bottom edge, the panel spans 300 to 740 above the bottom of the canvas.
  panel->SetPivot({0.5f, 0});
  auto* bg = panel->gameObject()->AddComponent<rt::Image>();
  bg->SetSprite(rt::Sprite::RoundedRect(96, 96, 40));
  bg->SetType(rt::Image::Type::Sliced);
  bg->SetColor(Color(0.08f, 0.11f, 0.16f, 0.82f));

  RectTransform* title = Node("Title", panel->transform(), {0, 1}, {1, 1}, {0, -30}, {-60, 80});
  title->SetPivot({0.5f, 1});
  rt::Text* titleText = Label(title->transform(), "Retained UI", 56, rt::TextAnchor::UpperCenter);
  titleText->SetColor(Color::white());

  // Icons in a row, spaced by a layout group.
  RectTransform* row = Node("Icons", panel->transform(), {0, 1}, {1, 1}, {0, -130}, {-60, 110});
  row->SetPivot({0.5f, 1});
  auto* layout = row->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
  layout->spacing = 36;
  layout->childAlignment = rt::TextAnchor::MiddleCenter;
  // The group only positions its children, and each keeps its own 100 by 100 size. Five icons and
  // the timer need 6 * 100 + 5 * 36 = 780 units of width.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  struct Icon {
    rt::SpritePtr sprite;
    Color color;
  };
  const Icon icons[] = {{rt::Sprite::Coin(128), Color::white()},
                        {rt::Sprite::Key(128), Color::white()},
                        {rt::Sprite::Lock(128), Color::white()},
                        {rt::Sprite::Star(128), Color::Hex(0xffd84d)},
                        {rt::Sprite::Arrow(128), Color::Hex(0x7fd1ff)}};
  for (const Icon& icon : icons) {
    RectTransform* r =
        Node("Icon", row->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
    auto* img = r->gameObject()->AddComponent<rt::Image>();
    img->SetSprite(icon.sprite);
    img->SetColor(icon.color);
    img->SetPreserveAspect(true);
  }
  // A radial timer beside the row.
  RectTransform* timer =
      Node("Timer", row->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto* ring = timer->gameObject()->AddComponent<rt::Image>();
  ring->SetSprite(rt::Sprite::Ring(128, 22));
  // RadialSweep sets only the amount and direction, so the filled type, radial method and origin
  // must be chosen here.
  ring->SetType(rt::Image::Type::Filled);
  ring->SetFillMethod(rt::Image::FillMethod::Radial360);
  ring->SetFillOrigin(rt::Image::kRadialTop);
  ring->SetColor(Color::Hex(0x7be08a));
  timer->gameObject()->AddComponent<RadialSweep>()->image = ring;

  // The button: its colour and label change with every tap.
  RectTransform* b = Node("Button", panel->transform(), {0.5f, 0}, {0.5f, 0}, {0, 40}, {560, 130});
  b->SetPivot({0.5f, 0});
  auto* face = b->gameObject()->AddComponent<rt::Image>();
  face->SetSprite(rt::Sprite::RoundedRect(96, 96, 40));
  face->SetType(rt::Image::Type::Sliced);
  face->SetColor(Color::Hex(0xff8a2a));
  auto* button = b->gameObject()->AddComponent<rt::Button>();
  rt::Text* label = Label(b->transform(), "Tap me", 50, rt::TextAnchor::MiddleCenter);
  label->SetColor(Color::white());
  static const unsigned kColors[] = {0xff8a2a, 0x3fa7f5, 0x58c46b, 0xd45bd1};
  // The count lives behind a shared pointer, so copies of the handler share it and the non-mutable
  // lambda can still raise it.
  auto clicks = std::make_shared<int>(0);
  button->onClick.Subscribe(
      button, [face = rt::Ref<rt::Image>(face), label = rt::Ref<rt::Text>(label), clicks] {
        int n = ++*clicks;
        // The count is raised first, so the first tap picks index 1 and the fourth returns to
        // index 0, the starting orange.
        if (face) face->SetColor(Color::Hex(kColors[n % 4]));
        if (label) label->SetText("Tapped " + std::to_string(n) + (n == 1 ? " time" : " times"));
      });
  return root;
}

}  // namespace ragshot::content::demo
