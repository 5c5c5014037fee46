/*
 * Builds the developer tools in code: a layer of hidden buttons for the environment scene, a
 * console, an object of console variables, and a testing canvas with number fields, switches and a
 * key pad. RegisterDevTools offers the last three as prefabs and adds the button layer through a
 * scene hook. The parts refer to each other by prefab name: the activator knows the console and
 * the variables, and the console knows the testing canvas. On that canvas the input components
 * edit shared data assets and are gathered into one list for the canvas to work with.
 */
#include "content/ui/DevToolsLayout.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/data/RewardsAssets.h"
#include "content/data/StoreAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/ui/UiKit.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/store/Store.h"
#include "game/engine/testing/ConsoleWindow.h"
#include "game/engine/testing/FPSDisplay.h"
#include "game/engine/testing/LunarActivator.h"
#include "game/engine/testing/LunarVariables.h"
#include "game/engine/testing/TestingCanvas.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/testing/GameDataInput.h"
#include "game/main/testing/InputFieldAddKey.h"
#include "game/main/testing/InputFieldAddMoney.h"
#include "game/main/testing/InputFieldLevelID.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::content {

using data::AssetDatabase;
using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::TextAnchor;
using rt::Vector2;
using namespace ui;
namespace pal = ui::palette;

namespace {

// The hidden buttons: big enough for a thumb, clear of the replay button, the tutorial and
// the banner strip at the very bottom.
constexpr float kCorner = 140;
// Lifts the two bottom buttons; the top one needs no offset.
constexpr float kAboveBanner = 110;
// Rows take their width from this: a number field is 1000 - 80 = 920 wide.
constexpr Vector2 kCard{1000, 1720};

// The corner serves as both anchor and pivot, so a zero position puts the button flush inside that
// corner. With corner {1, 0} and position {0, 110} it touches the right edge and its lower side is
// 110 above the bottom.
rt::Button* HiddenButton(rt::Transform* parent, const std::string& name, Vector2 corner,
                         Vector2 position) {
  RectTransform* r = Node(name, parent, corner, corner, position, {kCorner, kCorner}, corner);
  // Fully transparent, yet still a raycast target: without an image to hit, the button would get
  // no taps.
  AddImage(r, rt::Sprite::Solid(), Color::clear(), true);
  auto* button = r->gameObject()->AddComponent<rt::Button>();
  // A tint on press would give the hidden button away.
  button->SetTransition(rt::Selectable::Transition::None);
  return button;
}

void BuildActivator(EnvironmentScene& scene) {
  if (!scene.canvas) return;
  rt::Transform* canvas = scene.canvas->transform();
  // When the canvas has no ZoomOutPanel, the layer keeps the place Fill gave it. Otherwise it goes
  // one step above that panel, for example to index 3 when the panel is at 2.
  RectTransform* layer = Fill("LunarActivator", canvas);
  // Just over the level's own view, under the aim view, the end screens and the pop-ups, so
  // it never takes a tap meant for one of them.
  if (rt::Transform* normal = canvas->Find("ZoomOutPanel"))
    layer->transform()->SetSiblingIndex(normal->GetSiblingIndex() + 1);
  auto* activator = layer->gameObject()->AddComponent<main::LunarActivator>();
  activator->m_DebugerPrefab = assets::kDevConsolePrefab;
  activator->m_Variables = assets::kConsoleVariablesPrefab;
  activator->m_Button1 = HiddenButton(layer->transform(), "Button1", {0, 1}, {0, 0});
  activator->m_Button2 = HiddenButton(layer->transform(), "Button2", {1, 0}, {0, kAboveBanner});
  activator->m_Button3 = HiddenButton(layer->transform(), "Button3", {0, 0}, {0, kAboveBanner});
}

GameObject* BuildConsole(rt::Transform* parent) {
  GameObject* go = GameObject::Create("DevConsole", parent);
  go->AddComponent<engine::testing::ConsoleWindow>()->_testingCanvas = assets::kTestingCanvasPrefab;
  return go;
}

// Each asset is looked up on its own, so one that cannot be had leaves only its own pointer unset
// and the others are still filled.
GameObject* BuildVariables(rt::Transform* parent) {
  GameObject* go = GameObject::Create("ConsoleVariables", parent);
  auto* vars = go->AddComponent<testing::LunarVariables>();
  // The assets live for the process; the component keeps plain pointers to them.
  if (auto coins = AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "Developer tools"))
    vars->_coinsData = coins.get();
  if (auto store =
          AssetDatabase::TryGet<engine::store::Store>(assets::kNextSkinStore, "Developer tools"))
    vars->_store = store.get();
  if (auto placements = TryPlacementSettings()) vars->_placementSettings = placements.get();
  go->AddComponent<engine::FPSDisplay>();
  return go;
}

// --- The testing canvas -------------------------------------------------------------------

rt::Text* Caption(rt::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                  Vector2 size, const std::string& text, int fontSize, const Color& color,
                  TextAnchor align = TextAnchor::MiddleLeft) {
  // The pivot is the middle of the left edge, so the position names where the text begins,
  // whatever its size. A caption anchored at the parent's centre must therefore be shifted left by
  // half its width.
  RectTransform* r = Node(name, parent, anchor, anchor, at, size, {0, 0.5f});
  return Label(r, text, fontSize, color, align, false);
}

// A number field: a dark well that lights up blue while it is being typed into, the digits.
rt::InputField* NumberField(rt::Transform* parent, const std::string& name, float y,
                            const std::string& title, const std::string& hint) {
  // The row hangs from its top edge, so y is where it begins. A row at -160 is 120 high and ends
  // at -280, which leaves a gap of 10 before the next one at -290.
  RectTransform* row =
      Node(name, parent, {0.5f, 1}, {0.5f, 1}, {0, y}, {kCard.x - 80, 120}, {0.5f, 1});
  Caption(row->transform(), "Title", {0, 0.5f}, {10, 14}, {520, 60}, title, 50, Color::white());
  Caption(row->transform(), "Hint", {0, 0.5f}, {10, -34}, {520, 44}, hint, 34, pal::kMuted);
  RectTransform* box =
      Node("Field", row->transform(), {1, 0.5f}, {1, 0.5f}, {0, 0}, {380, 104}, {1, 0.5f});
  rt::Image* well = AddImage(box, Rounded(28), pal::kCardInner, true);
  // The negative inset makes the rim reach 6 beyond the well on each side, and its corner radius
  // is larger by the same 6 (28 + 6 = 34), so the two outlines stay parallel.
  rt::Image* rim = AddImage(Fill("Focus", box->transform(), -6), Rounded(34),
                            Color(pal::kBlue.r, pal::kBlue.g, pal::kBlue.b, 0.9f));
  // Siblings draw in order, so the first place keeps the rim beneath the digits.
  rim->transform()->SetAsFirstSibling();
  auto* field = box->gameObject()->AddComponent<rt::InputField>();
  field->SetTargetGraphic(well);
  rt::Text* digits = Label(Fill("Digits", box->transform(), 18), "", 56, Color::white(),
                           TextAnchor::MiddleRight, false);
  field->SetTextComponent(digits);
  field->SetFocusGraphic(rim);
  return field;
}

// A switch: a box that shows a tick while on; the whole row takes the tap.
rt::Toggle* Switch(rt::Transform* parent, const std::string& name, Vector2 at,
                   const std::string& title) {
  RectTransform* row = Node(name, parent, {0.5f, 1}, {0.5f, 1}, at, {440, 100}, {0.5f, 1});
  // An invisible image over the whole row catches the tap, so the title works as well as the box.
  rt::Image* hit = AddImage(row, rt::Sprite::Solid(), Color::clear(), true);
  RectTransform* box =
      Node("Box", row->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0}, {84, 84}, {0, 0.5f});
  AddImage(box, Rounded(20), pal::kCardInner);
  AddImage(Fill("Rim", box->transform()), rt::Sprite::Ring(64, 5), pal::kCardEdge);
  rt::Text* tick = Label(Fill("Tick", box->transform()), "\u2713", 64, pal::kGreen,
                         TextAnchor::MiddleCenter, false);
  Caption(row->transform(), "Title", {0, 0.5f}, {108, 0}, {330, 90}, title, 44, Color::white());
  auto* toggle = row->gameObject()->AddComponent<rt::Toggle>();
  toggle->SetTargetGraphic(hit);
  toggle->SetTransition(rt::Selectable::Transition::None);
  toggle->SetGraphic(tick);
  // Sets the starting state without a change event, so building the switch is not mistaken for a
  // tap.
  toggle->SetIsOnWithoutNotify(false);
  return toggle;
}

// Digits for the field being edited, for phones without a keyboard.
void NumberPad(rt::Transform* parent, float top) {
  // The list fills four rows of three, left to right. The erase key must stay last, because the
  // loop knows it by index 11.
  const char* keys[12] = {"1", "2", "3", "4", "5", "6", "7", "8", "9", "-", "0", "\u232b"};
  const Vector2 key{260, 104};
  const float gap = 18;
  for (int i = 0; i < 12; ++i) {
    const int col = i % 3, row = i / 3;
    // Columns 0, 1, 2 become offsets -278, 0, 278 around the centre. Key "6" has index 5, so
    // column 2 and row 1: with top at -975 it sits at x 278, y -975 - 122 = -1097.
    Vector2 at{(col - 1) * (key.x + gap), top - row * (key.y + gap)};
    RectTransform* r =
        Node(std::string("Key") + keys[i], parent, {0.5f, 1}, {0.5f, 1}, at, key, {0.5f, 1});
    const bool back = i == 11;
    rt::Button* b = MakeButton(r, back ? pal::kOrange : pal::kCardEdge,
                               back ? pal::kOrangeDark : pal::kCardInner, keys[i], 56, nullptr, 30);
    // The erase symbol takes several bytes in UTF-8 and this keeps just the first, so the handler
    // must test the back flag before it uses the character.
    const char c = keys[i][0];
    // Captures by value, because the loop's locals are gone by the time a key is tapped. The
    // focused field is looked up at each tap, which lets one pad serve all the fields; with none
    // focused the tap does nothing.
    b->onClick.Subscribe(b, [back, c] {
      rt::InputField* field = rt::InputField::focused();
      if (!field) return;
      if (back)
        field->Backspace();
      else
        field->Append(c);
    });
  }
}

GameObject* BuildTestingCanvas(rt::Transform* parent) {
  auto levels =
      AssetDatabase::TryGet<main::level::LevelsData>(assets::kLevelsData, "Developer tools");
  // Taken from the levels data rather than loaded separately, so the level fields, the switches
  // and the canvas share one settings object. It is null when the levels data is missing, and the
  // layout is built all the same.
  auto settings = levels ? levels->_gameSettings : nullptr;
  auto gameData = AssetDatabase::TryGet<main::GameData>(assets::kGameData, "Developer tools");
  auto coins = AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "Developer tools");

  RectTransform* root = Fill("TestingCanvas", parent);
  auto* canvas = root->gameObject()->AddComponent<engine::testing::TestingCanvas>();
  // Takes every tap over the level, so nothing under it is shot or pressed.
  AddImage(Fill("Dim", root->transform()), rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.7f),
           true);
  RectTransform* card = Place("Card", root->transform(), kCentre, {0, 0}, kCard);
  Card(card, pal::kCard, pal::kCardEdge, 56, 8);
  rt::Transform* c = card->transform();
  RectTransform* band = Place("Ribbon", c, {0.5f, 1}, {0, -70}, {kCard.x - 60, 120});
  AddImage(band, Rounded(50), pal::kBlueDark);
  Label(Fill("Title", band->transform()), "TESTING", 64, Color::white());

  // The input components sit on the root beside the canvas component, while the widgets they are
  // given live inside the card.
  auto* keys = root->gameObject()->AddComponent<main::testing::InputFieldAddKey>();
  keys->_gameData = gameData;
  keys->_inputField = {NumberField(c, "Keys", -160, "Keys", "0 to 3, set on save")};
  auto* money = root->gameObject()->AddComponent<main::testing::InputFieldAddMoney>();
  money->_coins = coins;
  money->_inputField = {NumberField(c, "Coins", -290, "Add coins", "added to the balance")};
  auto* level = root->gameObject()->AddComponent<main::testing::InputFieldLevelID>();
  level->_levelData = levels;
  level->_settings = settings;
  // The component gets its fields as a plain list, so position is what tells them apart:
  // environment first, level second.
  level->_inputField = {NumberField(c, "Environment", -420, "Test environment", "from 0"),
                        NumberField(c, "Level", -550, "Test level", "from 0")};

  auto* flags = root->gameObject()->AddComponent<main::testing::GameDataInput>();
  flags->_gameData = gameData;
  flags->_settings = settings;
  // Order matters here too: testing mode, claim, rewarded. Switches are 440 wide and centred at
  // -230 and 230, so the left one ends at -10, the right one starts at 10, and both fit the card.
  flags->_toggle = {Switch(c, "TestingMode", {-230, -690}, "Testing mode"),
                    Switch(c, "Claim", {230, -690}, "Claim ready"),
                    Switch(c, "Rewarded", {-230, -800}, "Rewarded")};
  // Stands in the same grid as the other three but belongs to the canvas, so it must not be added
  // to the list above.
  canvas->_toggleStatue = Switch(c, "EnableMode", {230, -800}, "Enable mode");

  // Caption places by the left end, so the shift of -(1000 - 80) / 2 = -460 centres the 920 wide
  // line.
  Caption(c, "PadHint", {0.5f, 1}, {-(kCard.x - 80) / 2, -935}, {kCard.x - 80, 50},
          "Tap a field, then type or use the keys", 36, pal::kMuted, TextAnchor::MiddleCenter);
  // Four rows from here end at -975 - 3 * 122 - 104 = -1445. The buttons below begin at -1530 on
  // the 1720 high card, so a further row of keys would run into them.
  NumberPad(c, -975);

  RectTransform* save =
      Node("SaveButton", c, {0.5f, 0}, {0.5f, 0}, {-225, 50}, {420, 140}, {0.5f, 0});
  // The button labelled SAVE is the one the canvas knows as its reload button.
  canvas->_reloadButton = MakeButton(save, pal::kGreen, pal::kGreenDark, "SAVE", 58);
  RectTransform* exit =
      Node("ExitButton", c, {0.5f, 0}, {0.5f, 0}, {225, 50}, {420, 140}, {0.5f, 0});
  canvas->_exitButton = MakeButton(exit, pal::kRed, pal::kRedDark, "EXIT", 58);

  canvas->_settings = settings;
  // The list does not exist until emplace creates it, so this must come before the loop that
  // pushes into it.
  canvas->_testInputUI.emplace();
  // The list type is spelled out because the four pointers have different types, and a bare braced
  // list could not settle on their common base.
  for (engine::testing::TestInputUI* group :
       std::initializer_list<engine::testing::TestInputUI*>{keys, money, level, flags})
    canvas->_testInputUI->push_back(group);
  return root->gameObject();
}

}  // namespace

// Only registers; the objects are built when a prefab is asked for or a scene runs its hooks.
// Hooks run in registration order and BuildActivator does nothing without a canvas, so call this
// after the hook that makes the main canvas is registered.
void RegisterDevTools() {
  rt::Prefabs::Register(assets::kDevConsolePrefab, BuildConsole);
  rt::Prefabs::Register(assets::kConsoleVariablesPrefab, BuildVariables);
  rt::Prefabs::Register(assets::kTestingCanvasPrefab, BuildTestingCanvas);
  EnvironmentSceneHooks::Add(BuildActivator);
}

}  // namespace ragshot::content
