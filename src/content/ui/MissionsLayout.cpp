/*
 * Builds the missions screen from code: a row template registered under a prefab name, and a
 * window the panel opens and closes. The panel component sits on a full-screen layer that stays
 * active, and only the window below it starts hidden. No rows are created here; the panel receives
 * the row prefab, the container to put rows in, the manager and the two buttons. The template
 * therefore has to be registered before the panel asks for it.
 */
#include "content/ui/MissionsLayout.h"

#include "content/ui/UiKit.h"
#include "game/metagame/MissionView.h"
#include "game/metagame/MissionsManager.h"
#include "game/metagame/MissionsPanel.h"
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
namespace pal = palette;

namespace {

// Used both as the row's own size and as its preferred height, so the two cannot drift apart when
// the row design changes.
constexpr float kRowHeight = 160;

// Template builder run through the prefab registry. It fills in the references a MissionView
// needs, with placeholder texts such as "0/0".
GameObject* BuildRow(rt::Transform* parent) {
  RectTransform* row = Node("MissionView", parent, {0, 1}, {1, 1}, {0, 0}, {0, kRowHeight});
  auto* element = row->gameObject()->AddComponent<rt::LayoutElement>();
  element->preferredHeight = kRowHeight;
  auto* view = row->gameObject()->AddComponent<metagame::MissionView>();

  rt::SpritePtr shape = Rounded(36);
  // Both backgrounds are tints of one shape, so changing state swaps the sprite without altering
  // the outline. The row starts with the inactive one.
  view->_activeBackground = Tinted(shape, Color::Hex(0x2f4f3a));
  view->_disactiveBackground = Tinted(shape, Color::Hex(0x26305a));
  view->_background = AddImage(row, view->_disactiveBackground, Color::white());

  RectTransform* level =
      Node("Level", row->transform(), {0, 1}, {0, 1}, {36, -16}, {300, 40}, {0, 1});
  view->_levelText = Label(level, "Level 1", 32, pal::kGold, TextAnchor::UpperLeft, false);
  RectTransform* title =
      Node("Title", row->transform(), {0, 1}, {0, 1}, {36, -58}, {480, 54}, {0, 1});
  view->_titleText = Label(title, "", 42, Color::white(), TextAnchor::UpperLeft);
  // Long titles shrink to stay clear of the reward.
  view->_titleText->SetHorizontalOverflow(rt::Text::HorizontalWrap::Wrap);
  view->_titleText->SetResizeTextForBestFit(true);
  view->_titleText->SetResizeTextMinSize(26);
  view->_titleText->SetResizeTextMaxSize(42);
  RectTransform* amount =
      Node("Amount", row->transform(), {0, 0}, {0, 0}, {36, 14}, {300, 40}, {0, 0});
  view->_amountText = Label(amount, "0/0", 36, pal::kMuted, TextAnchor::LowerLeft, false);

  // The reward, always on show; brightened when it can be taken.
  view->_money = Icon(row->transform(), "Coin", rt::Sprite::Coin(96), {1, 0.5f}, {-340, 0},
                      {60, 60}, Color(1, 1, 1, 0.7f));
  // Offsets run from the row's right edge. With its pivot on the left, the amount covers -304 to
  // -208, and the claim button covers -204 to -24, so they can show together without overlapping.
  RectTransform* cost =
      Node("Cost", row->transform(), {1, 0.5f}, {1, 0.5f}, {-304, 0}, {96, 60}, {0, 0.5f});
  view->_claimText = Label(cost, "0", 44, Color(1, 1, 1, 0.7f), TextAnchor::MiddleLeft);

  RectTransform* claim =
      Node("Claim", row->transform(), {1, 0.5f}, {1, 0.5f}, {-24, 0}, {180, 100}, {1, 0.5f});
  view->_claim = MakeButton(claim, pal::kGreen, pal::kGreenDark, "CLAIM", 36, nullptr, 30);
  view->_activeButton = Rounded(30);
  view->_disactiveButton = Rounded(30);
  // The claim button starts hidden, leaving the coin and amount as the row's default look.
  claim->gameObject()->SetActive(false);
  return row->gameObject();
}

}  // namespace

void RegisterMissionViewPrefab() { rt::Prefabs::Register(kMissionViewPrefab, BuildRow); }

metagame::MissionsPanel* BuildMissionsScreen(rt::Transform* canvas,
                                             std::shared_ptr<metagame::MissionsManager> manager,
                                             rt::Button* showButton) {
  // Registers the template only when nobody has done so yet, because the prefab handle below
  // refers to it by name.
  if (!rt::Prefabs::Has(kMissionViewPrefab)) RegisterMissionViewPrefab();
  RectTransform* layer = Fill("Missions", canvas);
  auto* panel = layer->gameObject()->AddComponent<metagame::MissionsPanel>();

  RectTransform* window = Fill("MissionsWindow", layer->transform());
  AddImage(Fill("Dim", window->transform()), rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.7f),
           true);
  RectTransform* card = Place("Card", window->transform(), {0.5f, 0.5f}, {0, -80}, {980, 1480});
  Card(card, pal::kCard, pal::kCardEdge, 56, 8);
  RectTransform* header =
      Node("Header", card->transform(), {0, 1}, {1, 1}, {0, -40}, {-80, 110}, {0.5f, 1});
  Label(header, "MISSIONS", 84, pal::kGold);
  Icon(card->transform(), "StarLeft", rt::Sprite::Star(128), {0.5f, 1}, {-280, -95}, {70, 70},
       pal::kGold);
  Icon(card->transform(), "StarRight", rt::Sprite::Star(128), {0.5f, 1}, {280, -95}, {70, 70},
       pal::kGold);

  RectTransform* exit = Place("ExitButton", card->transform(), {1, 1}, {-20, -20}, {120, 120});
  // With the pivot in the top right corner, the {-20, -20} offset insets the button's corner from
  // the card's corner.
  exit->SetPivot({1, 1});
  rt::Button* exitButton = RoundButton(exit, pal::kRed, pal::kRedDark, "\u2715", 56);

  // Stretched over the card less the margins: 980 - 80 = 900 wide and 1480 - 260 = 1220 high.
  // Seven rows need 7 * 160 + 6 * 14 = 1204, so an eighth would not fit.
  RectTransform* rows = Node("Rows", card->transform(), {0, 0}, {1, 1}, {0, -70}, {-80, -260});
  auto* layout = rows->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  layout->spacing = 14;
  layout->childAlignment = TextAnchor::UpperCenter;
  layout->childControlWidth = true;
  // Rows are stretched to the full width but keep their own height, so kRowHeight decides how tall
  // they are.
  layout->childControlHeight = false;
  layout->childForceExpandWidth = true;
  layout->childForceExpandHeight = false;

  window->gameObject()->SetActive(false);
  panel->_missionsManager = std::move(manager);
  panel->_missionsPanel = window->gameObject();
  panel->_missionsViewContents = rows->transform();
  panel->_missionViewPrefab = rt::Prefab(kMissionViewPrefab);
  panel->_exitButton = exitButton;
  panel->_showButton = showButton;
  return panel;
}

}  // namespace ragshot::content::ui
