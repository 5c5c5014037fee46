/*
 * Builds the opening scene entirely in code: background, title, progress bar, consent screen and
 * reminder texts. Small helpers place rectangles and put images, labels and buttons on them, and
 * the larger builders combine these and store the resulting widgets in the fields of LoadingView
 * and PrivacyCanvas, which drive them at run time. Siblings draw in creation order, so the consent
 * screen is built last on the canvas to cover the rest. RegisterLoadingScene must run before the
 * scene is opened, as it registers both the scene and the attribution prefab that the consent
 * screen refers to by name.
 */
#include "content/scenes/LoadingScene.h"

#include <exception>
#include <string>

#include "content/data/DataAssets.h"
#include "game/apps/AttributionTracker.h"
#include "game/apps/main/PrivacyCanvas.h"
#include "game/data/AssetDatabase.h"
#include "game/loading/LoadingView.h"
#include "game/main/level/LevelsData.h"
#include "game/notification/NotificationsManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::content {

namespace {

using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::Vector2;

// Shared by the camera's clear colour and the Background panel, so an area the canvas leaves
// uncovered does not stand out.
const Color kNight = Color::Hex(0x141a2e);
const Color kDusk = Color::Hex(0x2a2150);
const Color kAccent = Color::Hex(0xff8a2a);
const Color kInk = Color::Hex(0x1d2233);

// What size means depends on the anchors. With equal anchors it is the rectangle's own size; along
// an axis where they differ it is added to the span between them, so (-80, 220) on anchors (0,
// 0.5) to (1, 0.5) gives a strip 80 narrower than the parent and 220 high.
RectTransform* Node(const char* name, rt::Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pos, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* r = go->AddComponent<RectTransform>();
  r->SetAnchors(anchorMin, anchorMax);
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta(size);
  return r;
}

// Corner-to-corner anchors with nothing added make the child follow its parent's rectangle through
// any resize.
RectTransform* Fill(const char* name, rt::Transform* parent) {
  return Node(name, parent, {0, 0}, {1, 1}, {0, 0}, {0, 0});
}

// The rounded sprite is three radii wide and high, which leaves a middle third to stretch while
// the corners keep their shape: radius 48 makes a 144 by 144 sprite. A radius of 0 skips the
// sprite and leaves a plain rectangle.
rt::Image* Panel(RectTransform* r, const Color& color, int radius) {
  auto* img = r->gameObject()->AddComponent<rt::Image>();
  if (radius > 0) {
    img->SetSprite(rt::Sprite::RoundedRect(radius * 3, radius * 3, radius));
    img->SetType(rt::Image::Type::Sliced);
  }
  img->SetColor(color);
  return img;
}

// The text goes on a child of its own, so it can be laid over a parent that already carries an
// image. It ignores raycasts, so a tap on a caption reaches the button beneath it.
rt::Text* Label(rt::Transform* parent, const std::string& s, int size, const Color& color,
                rt::TextAnchor align, bool bold) {
  auto* t = Fill("Text", parent)->gameObject()->AddComponent<rt::Text>();
  t->SetText(s);
  t->SetFontSize(size);
  t->SetFontStyle(bold ? rt::Text::FontStyle::Bold : rt::Text::FontStyle::Normal);
  t->SetAlignment(align);
  t->SetColor(color);
  t->SetRaycastTarget(false);
  return t;
}

// The position is measured from the parent's centre. The corner radius follows the height, cut to
// a whole number: a height of 150 gives 60 and a height of 100 gives 40, which keeps small and
// large buttons alike in shape.
rt::Button* MakeButton(const char* name, rt::Transform* parent, Vector2 pos, Vector2 size,
                       const std::string& caption, const Color& fill, const Color& textColor,
                       int fontSize) {
  RectTransform* r = Node(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, pos, size);
  Panel(r, fill, static_cast<int>(size.y / 2.5f));
  auto* button = r->gameObject()->AddComponent<rt::Button>();
  Label(r->transform(), caption, fontSize, textColor, rt::TextAnchor::MiddleCenter, true);
  return button;
}

// Full-screen background: night sky with a warm glow behind the title.
void BuildBackground(rt::Transform* canvas) {
  Panel(Fill("Background", canvas), kNight, 0);
  RectTransform* glow = Node("Glow", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 380}, {1500, 1500});
  auto* g = glow->gameObject()->AddComponent<rt::Image>();
  g->SetSprite(rt::Sprite::Circle(256));
  // Rebuilt from its channels because the shared dusk colour is opaque and the glow must let the
  // night colour through.
  g->SetColor(Color(kDusk.r, kDusk.g, kDusk.b, 0.6f));
  g->SetRaycastTarget(false);
  RectTransform* ground = Node("Ground", canvas, {0, 0}, {1, 0}, {0, 0}, {0, 520});
  // The pivot is moved to the lower edge so the full 520 rises from the bottom of the screen; with
  // a central pivot half of it would lie below.
  ground->SetPivot({0.5f, 0});
  Panel(ground, Color::Hex(0x0c1020), 0)->SetRaycastTarget(false);
}

// The title, tagline and target are placed from the screen's vertical centre, so they keep their
// spacing on taller or shorter screens.
void BuildTitle(rt::Transform* canvas) {
  RectTransform* title = Node("Title", canvas, {0, 0.5f}, {1, 0.5f}, {0, 420}, {-80, 220});
  Label(title->transform(), "RAGSHOT", 150, Color::white(), rt::TextAnchor::MiddleCenter, true);
  RectTransform* tag = Node("Tagline", canvas, {0, 0.5f}, {1, 0.5f}, {0, 270}, {-120, 80});
  Label(tag->transform(), "Aim. Fling. Knock them down.", 46, Color::Hex(0xffc48a),
        rt::TextAnchor::MiddleCenter, false);
  // A target under the title.
  struct RingPart {
    // Size and thickness are both in canvas units, so a ring can be resized without working out
    // its sprite by hand.
    float size;
    int thickness;
    Color color;
  };
  const RingPart rings[] = {{420, 20, Color(1, 1, 1, 0.18f)},
                            {290, 26, Color(kAccent.r, kAccent.g, kAccent.b, 0.9f)},
                            {160, 22, Color(1, 1, 1, 0.55f)}};
  for (const RingPart& p : rings) {
    RectTransform* r =
        Node("Target", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {p.size, p.size});
    auto* img = r->gameObject()->AddComponent<rt::Image>();
    // The sprite is drawn 256 wide and then scaled to the ring's size, so the thickness is
    // converted to sprite pixels first. For the outer ring 256 * 20 / 420 is 12.19, cut to 12; for
    // the inner one 256 * 22 / 160 is 35.2, cut to 35.
    img->SetSprite(rt::Sprite::Ring(256, static_cast<int>(256 * p.thickness / p.size)));
    img->SetColor(p.color);
    img->SetRaycastTarget(false);
  }
  RectTransform* dot = Node("Bullseye", canvas, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -80}, {60, 60});
  auto* d = dot->gameObject()->AddComponent<rt::Image>();
  d->SetSprite(rt::Sprite::Circle(128));
  d->SetColor(kAccent);
  d->SetRaycastTarget(false);
}

// The view component goes on the host object rather than on the bar. The caller still has to set
// its privacy canvas and settings.
loading::LoadingView* BuildLoadingBar(rt::Transform* canvas, GameObject* host) {
  auto* view = host->AddComponent<loading::LoadingView>();
  RectTransform* track = Node("ProgressBar", canvas, {0.5f, 0}, {0.5f, 0}, {0, 330}, {760, 56});
  Panel(track, Color(1, 1, 1, 0.14f), 22);
  RectTransform* fillRect = Fill("Fill", track->transform());
  // An inset of 6 on every side leaves a visible rim of track: in a track of 760 by 56 the full
  // bar measures 748 by 44.
  fillRect->SetOffsetMin({6, 6});
  fillRect->SetOffsetMax({-6, -6});
  // Plain colour: a rounded sprite would be squeezed into an oval by the fill.
  auto* fill = Panel(fillRect, kAccent, 0);
  // Set after Panel so the image reveals itself from the left by its fill amount, which starts
  // empty, instead of changing its width.
  fill->SetType(rt::Image::Type::Filled);
  fill->SetFillMethod(rt::Image::FillMethod::Horizontal);
  fill->SetFillOrigin(rt::Image::kLeft);
  fill->SetFillAmount(0);
  RectTransform* status = Node("Status", canvas, {0, 0}, {1, 0}, {0, 230}, {-100, 120});
  view->_statusText = Label(status->transform(), "Loading...", 40, Color(1, 1, 1, 0.8f),
                            rt::TextAnchor::MiddleCenter, false);
  // Longer messages shrink from 40 down to 20 to stay inside the strip.
  view->_statusText->SetResizeTextForBestFit(true);
  view->_statusText->SetResizeTextMinSize(20);
  view->_statusText->SetResizeTextMaxSize(40);
  view->_progressFill = fill;
  return view;
}

// The component sits on the root, which stays active, while everything visible hangs under
// Contents. Showing or hiding the consent screen therefore takes a single switch on Contents and
// does not deactivate the component itself.
apps::main::PrivacyCanvas* BuildConsent(rt::Transform* canvas) {
  RectTransform* root = Fill("PrivacyCanvas", canvas);
  auto* privacy = root->gameObject()->AddComponent<apps::main::PrivacyCanvas>();
  RectTransform* contents = Fill("Contents", root->transform());
  Panel(contents, Color(0.02f, 0.03f, 0.08f, 0.78f), 0);  // dims and blocks the screen
  RectTransform* card =
      Node("Card", contents->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {920, 1120});
  Panel(card, Color::Hex(0xf7f4ee), 48);
  RectTransform* badge =
      Node("Badge", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -130}, {150, 150});
  auto* b = badge->gameObject()->AddComponent<rt::Image>();
  b->SetSprite(rt::Sprite::Lock(128));
  b->SetPreserveAspect(true);
  b->SetRaycastTarget(false);
  RectTransform* title = Node("Title", card->transform(), {0, 1}, {1, 1}, {0, -280}, {-100, 90});
  Label(title->transform(), "Your privacy matters", 62, kInk, rt::TextAnchor::MiddleCenter, true);
  RectTransform* body = Node("Body", card->transform(), {0, 1}, {1, 1}, {0, -500}, {-130, 320});
  Label(body->transform(),
        "We and our partners use device data to show you ads and to make the game better. "
        "Please read our Privacy Policy and Terms of Use, then tap Accept to play.",
        38, Color::Hex(0x4a5068), rt::TextAnchor::UpperCenter, false);
  // The two links are 380 wide at -200 and 200, so they span -390 to -10 and 10 to 390. The Accept
  // button below is 780 wide and lines up with their outer edges.
  privacy->_privacy = MakeButton("Privacy", card->transform(), {-200, -150}, {380, 100},
                                 "Privacy Policy", Color::Hex(0xe6e1d6), kInk, 36);
  privacy->_termsAndConditions = MakeButton("Terms", card->transform(), {200, -150}, {380, 100},
                                            "Terms of Use", Color::Hex(0xe6e1d6), kInk, 36);
  privacy->_accept = MakeButton("Accept", card->transform(), {0, -380}, {780, 150}, "ACCEPT",
                                kAccent, Color::white(), 60);
  // Hidden only after the whole card is built, so the scene opens on the progress bar.
  contents->gameObject()->SetActive(false);
  privacy->_contents = contents->gameObject();
  // Must be the same name that RegisterLoadingScene registers the prefab under.
  privacy->_appsFlyerPrefab = kAttributionPrefab;
  return privacy;
}

// The two lists match by position in their wording, as with the third title and third text about
// the bad guys, so an entry added to one needs its partner in the other.
void BuildNotifications() {
  auto* manager = GameObject::Create("NotificationsManager")
                      ->AddComponent<notification::NotificationsManager>();
  manager->titles = {"Your targets are waiting!", "Ready for another shot?",
                     "The bad guys are back", "New skins are in the store"};
  manager->texts = {"Fling a ragdoll and clear the next level.",
                    "One perfect shot is all it takes. Come back and play!",
                    "They think you've given up. Prove them wrong.",
                    "Collect coins and unlock a brand-new look."};
}

void BuildLoadingScene(rt::Scene&) {
  GameObject* cameraGo = GameObject::Create("Main Camera");
  auto* camera = cameraGo->AddComponent<rt::Camera>();
  camera->SetClearFlags(rt::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kNight);

  GameObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
  GameObject* canvasGo = GameObject::Create("Canvas");
  canvasGo->AddComponent<RectTransform>();
  canvasGo->AddComponent<rt::Canvas>();
  canvasGo->AddComponent<rt::GraphicRaycaster>();
  rt::Transform* canvas = canvasGo->transform();

  BuildBackground(canvas);
  BuildTitle(canvas);
  loading::LoadingView* view = BuildLoadingBar(canvas, canvasGo);
  view->_privacyCanvas = BuildConsent(canvas);
  // A failed settings read is logged and the scene is still completed, with the view's settings
  // left unassigned, so the player sees a screen rather than nothing.
  try {
    view->_settings =
        data::AssetDatabase::Get<main::level::LevelsData>(assets::kLevelsData)->_gameSettings;
  } catch (const std::exception& e) {
    rt::Log::Error(std::string("Loading scene: ") + e.what());
  }
  BuildNotifications();
}

}  // namespace

void RegisterLoadingScene() {
  // The template is a function that builds a fresh object under the given parent on each call. It
  // captures nothing, so it can safely outlive this call.
  rt::Prefabs::Register(kAttributionPrefab, [](rt::Transform* parent) {
    GameObject* go = GameObject::Create(kAttributionPrefab, parent);
    go->AddComponent<apps::AttributionTracker>();
    return go;
  });
  rt::Runtime::Current().RegisterScene(kLoadingScene, BuildLoadingScene);
}

}  // namespace ragshot::content
