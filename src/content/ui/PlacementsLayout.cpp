/*
 * Builds the pose strip, the button below it and the full placements screen as trees of UI
 * objects, then fills in the fields of the components that run them. Nothing here handles a tap:
 * the panels and views are handed their buttons, images and parents. Strip entries and pose cards
 * aren't created here either; their builders are registered as prefabs and the panels receive
 * prefab handles. The strip and the screen share one settings object, and the same sound and
 * vibration info.
 */
#include "content/ui/PlacementsLayout.h"

#include "content/ui/PlacementIcons.h"
#include "content/ui/UiKit.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/main/ui/PlacementSelectView.h"
#include "game/main/ui/PlacementsSelectionPanel.h"
#include "game/metagame/PlacementPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "game/metagame/PlacementView.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::content::ui {

using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::TextAnchor;
using rt::Vector2;
namespace pal = palette;

namespace {

// Side of a strip entry and also the strip's width. The strip's height of 660 is exactly four
// entries and three gaps: 4 * 150 + 3 * 20.
constexpr float kEntry = 150;
// Cell size in both grids. The grid heights in BuildPlacements follow from it, but the offsets of
// the captions and grids there are fixed numbers and must be moved by hand if this changes.
constexpr Vector2 kRow{200, 230};

// One pose of the strip: a round well with the pose, a gold ring on the selected one.
GameObject* BuildSelectView(rt::Transform* parent) {
  RectTransform* root = LayoutCell("PlacementSelectView", parent, kEntry);
  auto* view = root->gameObject()->AddComponent<main::ui::PlacementSelectView>();
  AddImage(root, rt::Sprite::Circle(192), Color(1, 1, 1, 0), true);
  view->_selectButton = root->gameObject()->AddComponent<rt::Button>();
  AddImage(Fill("Well", root->transform()), rt::Sprite::Circle(192),
           Color(0.07f, 0.09f, 0.18f, 0.78f));
  RectTransform* icon = Fill("Pose", root->transform(), 6);
  view->_placementImage = AddImage(icon, nullptr, Color::white());
  // The negative inset pushes the ring past the well's edge, while the pose is pulled 6 inside it,
  // so the ring frames the pose instead of covering it.
  RectTransform* ring = Fill("Selected", root->transform(), -6);
  AddImage(ring, rt::Sprite::Ring(192, 14), pal::kGold);
  view->_select = ring->gameObject();
  ring->gameObject()->SetActive(false);
  return root->gameObject();
}

// One pose of the placements screen: its picture on a card and what a tap does to it.
GameObject* BuildRow(rt::Transform* parent) {
  RectTransform* root = Place("PlacementView", parent, kCentre, {0, 0}, kRow);
  auto* view = root->gameObject()->AddComponent<metagame::PlacementView>();
  Card(root, pal::kCardInner, pal::kCardEdge, 36, 5);
  view->_placeButton = root->gameObject()->AddComponent<rt::Button>();
  // In a 200 x 230 cell this leaves a 184 x 178 picture raised by 18: 8 free at the top and sides,
  // 44 at the bottom for the plates.
  RectTransform* icon = Node("Pose", root->transform(), {0, 0}, {1, 1}, {0, 18}, {-16, -52});
  view->_characterImage = AddImage(icon, nullptr, Color::white());
  RectTransform* appoint = Place("Appoint", root->transform(), {0.5f, 0}, {0, 34}, {150, 52});
  AddImage(appoint, Rounded(26), pal::kGreen);
  Label(Fill("Text", appoint->transform()), "+ TAKE", 32, Color::white(), TextAnchor::MiddleCenter,
        false);
  // Same anchor, offset and size as Appoint, so the two plates lie on top of each other and only
  // one should be active at a time. Neither has a Button of its own; the one on the root takes the
  // tap.
  RectTransform* depose = Place("Depose", root->transform(), {0.5f, 0}, {0, 34}, {150, 52});
  AddImage(depose, Rounded(26), pal::kRed);
  Label(Fill("Text", depose->transform()), "\u2212 DROP", 32, Color::white(),
        TextAnchor::MiddleCenter, false);
  view->_appointButton = appoint->gameObject();
  view->_deposeButton = depose->gameObject();
  return root->gameObject();
}

rt::Transform* RowGrid(rt::Transform* parent, const std::string& name, float top, float height) {
  RectTransform* area = Node(name, parent, {0, 1}, {1, 1}, {0, top}, {-80, height}, {0.5f, 1});
  // Four columns need 4 * 200 + 3 * 18 = 854, which fits the 900 left inside the 980 wide card; a
  // fifth would need 1072.
  auto* grid = area->gameObject()->AddComponent<rt::GridLayoutGroup>();
  grid->cellSize = kRow;
  grid->spacing = {18, 18};
  grid->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 4;
  grid->childAlignment = TextAnchor::UpperCenter;
  return area->transform();
}

// `top` counts down from the parent's upper edge, so it is negative. On the 980 wide card the text
// starts 60 in, nearly level with the first grid column at 63.
void Caption(rt::Transform* parent, const std::string& text, float top) {
  RectTransform* r = Node("Caption", parent, {0, 1}, {1, 1}, {0, top}, {-120, 60}, {0.5f, 1});
  Label(r, text, 44, pal::kMuted, TextAnchor::MiddleLeft, false);
}

// Adds a separate source and player to `go` on each call, while the sound info is shared.
// Play-on-awake is off so that the click isn't heard when the object merely appears.
engine::AudioPlay* ClickSound(GameObject* go, std::shared_ptr<engine::SenserInfo> sound) {
  auto* source = go->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  auto* play = go->AddComponent<engine::AudioPlay>();
  play->_source = source;
  play->_info = std::move(sound);
  return play;
}

}  // namespace

// Stores the builders by name; they run when a prefab is instantiated. The same names are used for
// the prefab handles in BuildPlacements.
void RegisterPlacementPrefabs() {
  rt::Prefabs::Register(kPlacementViewPrefab, BuildRow);
  rt::Prefabs::Register(kPlacementSelectViewPrefab, BuildSelectView);
}

PlacementsUi BuildPlacements(rt::Transform* canvas, rt::Transform* contents,
                             std::shared_ptr<metagame::PlacementSettings> settings,
                             std::shared_ptr<engine::SenserInfo> sound,
                             std::shared_ptr<engine::SenserInfo> vibration) {
  // Checking one name is enough because both prefabs are registered together.
  if (!rt::Prefabs::Has(kPlacementViewPrefab)) RegisterPlacementPrefabs();
  // `settings` must not be null: it is dereferenced here, before anything is built.
  DrawPlacementIcons(*settings);
  PlacementsUi ui;

  // The strip: the poses in hand down the right edge.
  RectTransform* strip =
      Node("PlacementStrip", contents, {1, 0.5f}, {1, 0.5f}, {-40, 160}, {kEntry, 660}, {1, 0.5f});
  auto* column = strip->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  column->spacing = 20;
  column->childAlignment = TextAnchor::UpperCenter;
  // With size control and expansion off, the entries keep their own 150 x 150 and are only
  // stacked, not stretched to fill the strip.
  column->childControlWidth = column->childControlHeight = false;
  column->childForceExpandWidth = column->childForceExpandHeight = false;
  auto* selection = strip->gameObject()->AddComponent<main::ui::PlacementsSelectionPanel>();
  // Copied, not moved, because the screen further down needs the settings too.
  selection->_settings = settings;
  selection->_selectedViewPrefab = rt::Prefab(kPlacementSelectViewPrefab);
  selection->_contents = strip->transform();
  selection->_audioPlay = ClickSound(strip->gameObject(), sound);
  selection->_vibrateSencer = vibration;
  ui.strip = strip->gameObject();

  RectTransform* head = Place("PlacementButton", contents, {1, 0.5f}, {-115, -270}, {150, 150});
  rt::Button* headButton = RoundButton(head, pal::kOrange, pal::kOrangeDark, "", 0);
  // The star goes on the child that RoundButton names "Face", so that name must stay in step with
  // the kit. It sits 12 above the centre to leave room for the label.
  Icon(head->transform()->Find("Face"), "Star", rt::Sprite::Star(128, 4), kCentre, {0, 12},
       {70, 70}, Color::white());
  RectTransform* headLabel = Place("Label", head->transform(), {0.5f, 0}, {0, 34}, {150, 44});
  Label(headLabel, "POSES", 34, Color::white());
  ui.headButton = head->gameObject();

  // The screen: the hand above, the rest of the collection below.
  RectTransform* layer = Fill("PlacementPanel", canvas);
  // The panel sits on the layer, which stays active; only the window under it is hidden. Putting
  // the panel on the window would switch it off along with its contents.
  auto* panel = layer->gameObject()->AddComponent<metagame::PlacementPanel>();
  RectTransform* window = Fill("PlacementWindow", layer->transform());
  AddImage(Fill("Dim", window->transform()), rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.7f),
           true);
  RectTransform* card = Place("Card", window->transform(), kCentre, {0, -40}, {980, 1300});
  Card(card, pal::kCard, pal::kCardEdge, 56, 8);
  RectTransform* header =
      Node("Header", card->transform(), {0, 1}, {1, 1}, {0, -40}, {-80, 110}, {0.5f, 1});
  Label(header, "POSES", 84, pal::kGold);
  RectTransform* exit = Place("ExitButton", card->transform(), {1, 1}, {-20, -20}, {120, 120});
  // With the pivot in the corner, the -20 offsets are measured to the button's own corner and keep
  // it inside the card. From a centred pivot it would stick out by 40.
  exit->SetPivot({1, 1});
  rt::Button* exitButton = RoundButton(exit, pal::kRed, pal::kRedDark, "\u2715", 56);
  Caption(card->transform(), "IN HAND  (UP TO 4)", -170);
  rt::Transform* hand = RowGrid(card->transform(), "Hand", -240, kRow.y);
  Caption(card->transform(), "COLLECTION", -520);
  // Room for two rows: 2 * 230 + 18 = 478, ending 1068 below the card's top. The hint starts at
  // 1130, so a third row would run into it.
  rt::Transform* others = RowGrid(card->transform(), "Collection", -590, 2 * kRow.y + 18);
  RectTransform* hint =
      Node("Hint", card->transform(), {0, 0}, {1, 0}, {0, 60}, {-120, 110}, {0.5f, 0});
  Label(hint, "New poses come as rewards.\nPick the one you fly in on the right.", 38, pal::kMuted,
        TextAnchor::MiddleCenter, false);
  window->gameObject()->SetActive(false);

  // Last use of `settings` here; the pointer is empty after the move, and the strip holds its own
  // reference.
  panel->_settings = std::move(settings);
  panel->_productViewPrefab = rt::Prefab(kPlacementViewPrefab);
  panel->_appointParent = hand;
  panel->_deposesParent = others;
  panel->_headButton = headButton;
  panel->_exitButton = exitButton;
  panel->_contents = window->gameObject();
  panel->_selectedPanel = strip->gameObject();
  panel->_audioPlay = ClickSound(layer->gameObject(), std::move(sound));
  panel->_vibrateSencer = std::move(vibration);
  return ui;
}

}  // namespace ragshot::content::ui
