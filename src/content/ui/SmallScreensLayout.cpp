/*
 * Builds the settings window, the rating panel, the level strip and the key popup, and connects
 * each to the component that is returned to the caller. The settings gear and the level strip go
 * under `contents`, the rest directly on `canvas`. Settings and the key popup hide a child and
 * leave their component's object active, whereas the rating panel hides its own root. The level
 * strip gets its dots from a prefab registered by name, and the shared data objects are moved into
 * the components.
 */
#include "content/ui/SmallScreensLayout.h"

#include <string>

#include "content/ui/UiKit.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/FoundKeyPanel.h"
#include "game/main/ui/LevelInfoUI.h"
#include "game/main/ui/LevelsProgress.h"
#include "game/main/ui/RateUsPanel.h"
#include "game/main/ui/SettingsView.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::content::ui {

using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::TextAnchor;
using rt::Vector2;
namespace pal = palette;

namespace {

// With gaps of 10, n slots take 52 * n - 10. The strip leaves 536 for them, so ten fit (510) and
// eleven don't (562).
constexpr float kSlot = 42;

// One level of the strip: a dim dot; green with a tick once won; a gold ring on the current one.
GameObject* BuildLevelSlot(rt::Transform* parent) {
  RectTransform* root = LayoutCell("LevelInfoUI", parent, kSlot);
  auto* slot = root->gameObject()->AddComponent<main::ui::LevelInfoUI>();
  AddImage(Fill("Dot", root->transform(), 8), rt::Sprite::Circle(64), Color(1, 1, 1, 0.28f));
  // The smaller inset makes this disc 34 across against the dot's 26, so a won level covers its
  // dot completely.
  RectTransform* done = Fill("Done", root->transform(), 4);
  AddImage(done, rt::Sprite::Circle(64), pal::kGreen);
  Label(Fill("Tick", done->transform()), "\u2713", 30, Color::white(), TextAnchor::MiddleCenter,
        false);
  // Created last so that it lies over the dot and the tick. It is 50 across, 4 past the cell on
  // each side, which still leaves 6 to the next cell.
  RectTransform* current = Fill("Current", root->transform(), -4);
  // The gold rim comes from two stacked discs: the orange one, named "Ring", is inset by 8 and
  // leaves only the edge of the gold one visible.
  AddImage(current, rt::Sprite::Circle(64), pal::kGold);
  AddImage(Fill("Ring", current->transform(), 8), rt::Sprite::Circle(64), pal::kOrange);
  slot->previousObject = done->gameObject();
  slot->currentObject = current->gameObject();
  // A fresh slot shows just the dim dot until one of these objects is switched on.
  done->gameObject()->SetActive(false);
  current->gameObject()->SetActive(false);
  return root->gameObject();
}

// A row of the settings card: a caption on the left, an on and an off button on the right.
void SwitchRow(rt::Transform* card, const std::string& caption, float y, rt::Button** on,
               rt::Button** off) {
  // `caption` is both the object's name and the text shown. `on` and `off` must point to valid
  // button fields, since the results are written through them.
  RectTransform* row = Place(caption, card, kCentre, {0, y}, {760, 150});
  AddImage(row, Rounded(44), pal::kCardInner);
  RectTransform* label =
      Node("Caption", row->transform(), {0, 0}, {0.6f, 1}, {50, 0}, {-50, 0}, {0, 0.5f});
  Label(label, caption, 56, Color::white(), TextAnchor::MiddleLeft);
  RectTransform* onRect = Place("On", row->transform(), {1, 0.5f}, {-130, 0}, {200, 104});
  *on = MakeButton(onRect, pal::kGreen, pal::kGreenDark, "ON", 48, nullptr, 40);
  // Placed exactly over the ON button, so the pair reads as one switch when a single button is
  // active. Both are active as built.
  RectTransform* offRect = Place("Off", row->transform(), {1, 0.5f}, {-130, 0}, {200, 104});
  *off = MakeButton(offRect, Color::Hex(0x5b6685), Color::Hex(0x3b435c), "OFF", 48, nullptr, 40);
}

}  // namespace

// Only the builder is stored here; slots are made when the prefab is instantiated.
void RegisterSmallScreenPrefabs() { rt::Prefabs::Register(kLevelSlotPrefab, BuildLevelSlot); }

main::ui::SettingsView* BuildSettings(rt::Transform* canvas, rt::Transform* contents,
                                      std::shared_ptr<engine::SenserInfo> sound,
                                      std::shared_ptr<engine::SenserInfo> vibration) {
  RectTransform* gear = Place("SettingsButton", contents, {1, 1}, {-110, -230}, {140, 140});
  rt::Button* show = RoundButton(gear, pal::kBlue, pal::kBlueDark, "\u2699", 84);

  RectTransform* layer = Fill("SettingsView", canvas);
  // The view lives on the layer, which stays active while the window below it is hidden, so
  // closing the window doesn't deactivate the view itself.
  auto* view = layer->gameObject()->AddComponent<main::ui::SettingsView>();
  RectTransform* window = Fill("SettingsWindow", layer->transform());
  Backdrop(window->transform());
  // The taller card makes room for the privacy button. The button is built in either case, so
  // `_privacyButton` is set even when the link isn't shown.
  const bool privacy = main::ui::SettingsView::showsPrivacyLink();
  const float height = privacy ? 820 : 640;
  RectTransform* card = RibbonCard(window->transform(), {0, 40}, {900, height}, "SETTINGS",
                                   pal::kBlue, pal::kBlueDark);
  // Keeps the first row 250 below the card's upper edge at either height: 820 gives 160, 640 gives
  // 70. The next row and the privacy button follow in steps of 180.
  const float top = height / 2 - 250;
  SwitchRow(card->transform(), "SOUND", top, &view->_audioOn, &view->_audioOff);
  SwitchRow(card->transform(), "VIBRATION", top - 180, &view->_vibrateOn, &view->_vibrateOff);
  view->_privacyButton = WideButton(card->transform(), "PrivacyButton", {0, top - 360}, {560, 110},
                                    "PRIVACY POLICY", pal::kCardEdge, pal::kCardInner, 44);
  // On the ribbon's right end.
  RectTransform* exit = Place("ExitButton", card->transform(), {1, 1}, {-96, -88}, {112, 112});
  view->_exitButton = RoundButton(exit, pal::kRed, pal::kRedDark, "\u2715", 52);
  view->_contents = window->gameObject();
  view->_showingButton = show;
  view->_audioInfo = std::move(sound);
  view->_vibrationInfo = std::move(vibration);
  window->gameObject()->SetActive(false);
  return view;
}

// The component sits on the very object that is hidden at the end, so showing the panel means
// activating its own game object.
main::ui::RateUsPanel* BuildRateUs(rt::Transform* canvas) {
  RectTransform* root = Fill("RateUsPanel", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::RateUsPanel>();
  Backdrop(root->transform());
  RectTransform* card = RibbonCard(root->transform(), {0, 60}, {900, 820}, "ENJOYING IT?",
                                   pal::kGold, pal::kGoldDark);
  Caption(card->transform(), "Tap a star to rate the game", {0, 160}, {760, 80}, 48);
  panel->_onSprite = rt::Sprite::Star(192);
  // Derived from the lit star, so `_onSprite` has to be set first.
  panel->_offSprite = Tinted(panel->_onSprite, Color(0.35f, 0.4f, 0.55f, 1));
  // Five stars and four gaps need 5 * 146 + 4 * 14 = 786 of the 800 available.
  RectTransform* row = Place("Stars", card->transform(), kCentre, {0, 0}, {800, 150});
  auto* layout = row->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
  layout->spacing = 14;
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  // The stored index counts from 0 while the object names count from 1, so "Star1" carries index
  // 0. The layout group sets the positions, so the one passed to Place has no lasting effect.
  for (int i = 0; i < 5; ++i) {
    RectTransform* star =
        Place("Star" + std::to_string(i + 1), row->transform(), kCentre, {0, 0}, {146, 146});
    AddImage(star, panel->_offSprite, Color::white(), true);
    panel->_starsInfo.push_back({i, panel, star->gameObject()->AddComponent<rt::Button>()});
  }
  panel->_later = WideButton(card->transform(), "LaterButton", {0, -220}, {440, 130}, "LATER",
                             pal::kCardEdge, pal::kCardInner);
  root->gameObject()->SetActive(false);
  return panel;
}

main::ui::LevelsProgress* BuildLevelStrip(rt::Transform* contents,
                                          std::shared_ptr<GameSettings> settings,
                                          std::shared_ptr<main::level::LevelsData> levelsData) {
  // Registers the slot prefab on first use, so the handle given to the strip below has a builder
  // behind its name.
  if (!rt::Prefabs::Has(kLevelSlotPrefab)) RegisterSmallScreenPrefabs();
  RectTransform* root = Place("LevelsProgress", contents, {0.5f, 1}, {0, -230}, {660, 78});
  AddImage(root, Rounded(39), pal::kPill);
  // The picture is 96 high on a 78 high pill and so stands out 9 above and below it on purpose of
  // its size alone.
  RectTransform* picture = Place("Environment", root->transform(), {0, 0.5f}, {8, 0}, {96, 96});
  // Moves the pivot to the left edge, so the offset of 8 is the gap to the pill's end; from a
  // centred pivot the picture would start 40 outside it.
  picture->SetPivot({0, 0.5f});
  AddImage(picture, Rounded(24), pal::kGold);
  RectTransform* inner = Fill("Picture", picture->transform(), 5);
  rt::Image* environment = AddImage(inner, nullptr, Color::white());
  // Narrowed by 124 and shifted right by 52, the slots' area runs from 114 to 650 of the 660,
  // leaving 10 beside the picture and 10 at the far end.
  RectTransform* dots = Node("Slots", root->transform(), {0, 0}, {1, 1}, {52, 0}, {-124, 0});
  auto* layout = dots->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
  layout->spacing = 10;
  layout->childAlignment = TextAnchor::MiddleCenter;
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  auto* strip = root->gameObject()->AddComponent<main::ui::LevelsProgress>();
  strip->_gameSettings = std::move(settings);
  strip->_levelsData = std::move(levelsData);
  strip->_levelsImagesPrefab = rt::Prefab(kLevelSlotPrefab);
  strip->_contents = dots->transform();
  // The image has no sprite yet; the strip receives it to fill in.
  strip->_environmentImage = environment;
  return strip;
}

main::ui::FoundKeyPanel* BuildFoundKey(rt::Transform* canvas,
                                       std::shared_ptr<main::GameData> gameData) {
  // The full-screen layer carries the panel and stays active; only the popup inside it is switched
  // off.
  RectTransform* layer = Fill("FoundKeyPanel", canvas);
  auto* panel = layer->gameObject()->AddComponent<main::ui::FoundKeyPanel>();
  RectTransform* pop = Place("KeyPopup", layer->transform(), {0.5f, 1}, {0, -410}, {470, 130});
  AddImage(pop, Rounded(60), pal::kPill);
  RectTransform* caption =
      Node("Caption", pop->transform(), {0, 0}, {0.36f, 1}, {24, 0}, {-24, 0}, {0, 0.5f});
  Label(caption, "KEYS", 44, pal::kGold, TextAnchor::MiddleLeft);
  for (int i = 0; i < 3; ++i) {
    // Key centres fall at 216, 308 and 400, leaving 6 between keys of 86. The first starts at 173,
    // just past the caption's end at about 169, and the last ends at 443 of 470.
    RectTransform* slot = Place("Key" + std::to_string(i + 1), pop->transform(), {0, 0.5f},
                                {216 + i * 92.0f, 0}, {86, 86});
    AddImage(slot, rt::Sprite::Key(96), Color(1, 1, 1, 0.35f));
    RectTransform* lit = Fill("Found", slot->transform());
    rt::Image* gold = AddImage(lit, rt::Sprite::Key(96), Color::white());
    auto* toggle = slot->gameObject()->AddComponent<rt::Toggle>();
    // The toggle shows or hides the bright key lying over the faint one, so an unfound key still
    // shows its outline.
    toggle->SetGraphic(gold);
    // The toggles only display a state: the player can't flip them, and the initial off state is
    // set without notifying listeners.
    toggle->SetInteractable(false);
    toggle->SetIsOnWithoutNotify(false);
    // Added from left to right, so index 0 is the leftmost key.
    panel->_keys.push_back(toggle);
  }
  panel->_gameData = std::move(gameData);
  panel->_keyPanel = pop->gameObject();
  pop->gameObject()->SetActive(false);
  return panel;
}

}  // namespace ragshot::content::ui
