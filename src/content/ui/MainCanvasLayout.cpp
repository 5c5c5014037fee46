/*
 * Builds the in-level interface in code as a tree of UI objects and joins its parts by pointers.
 * BuildMainCanvas loads the shared data assets, calls one builder per layer and then fills the
 * fields that point from one part to another, since a builder knows just its own layer. The order
 * of those calls sets both what is drawn on top and which pointers are ready for the next builder.
 * The end screens, the aim view and the health bar are built whole and then switched off.
 * RegisterMainCanvas runs this from a scene hook, and the results go back through the scene.
 */
#include "content/ui/MainCanvasLayout.h"

#include <exception>
#include <memory>
#include <string>

#include "content/audio/SoundBank.h"
#include "content/audio/SoundPlayer.h"
#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/ui/MissionsLayout.h"
#include "content/ui/RewardsLayout.h"
#include "content/ui/StoreLayout.h"
#include "content/ui/UiKit.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/TotalCoinsText.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/DragHint.h"
#include "game/main/ui/FigureMarkers.h"
#include "game/main/ui/FxStyle.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/PanelLost.h"
#include "game/main/ui/PanelWin.h"
#include "game/main/ui/PlayerGetDamagePanel.h"
#include "game/main/ui/PlayerHealthBar.h"
#include "game/main/ui/ScreenFx.h"
#include "game/main/ui/SupperHit.h"
#include "game/main/ui/ZoomInPanel.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "game/metagame/Mission.h"
#include "game/metagame/MissionsManager.h"
#include "game/metagame/MissionsPanel.h"
#include "runtime/app/Runtime.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/EventSystem.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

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

// The missions the multi-hit counter counts into, by their names in the missions list.
constexpr const char* kSuperHitMission = "SuperHitMission";
constexpr const char* kX4Mission = "X4Mission";

// The music sits under the effects.
constexpr float kMusicVolume = 0.5f;

// Anchors are fractions of the parent with y pointing up, so offsets from a top corner go down
// with a negative y: kTopLeft with {110, -230} is 110 right of and 230 below the corner.
constexpr Vector2 kTopLeft{0, 1};
constexpr Vector2 kTopRight{1, 1};
constexpr Vector2 kBottom{0.5f, 0};

// One line of the win card: an icon, a big number and a caption.
rt::Text* AmountRow(rt::Transform* card, const std::string& name, float y, rt::SpritePtr icon,
                    const Color& iconColor, const std::string& caption, int numberSize) {
  // The row's own text starts at "0"; the returned text is the big number, which the caller stores
  // in its panel so the amount can be written later.
  RectTransform* row = Place(name, card, kCentre, {0, y}, {720, 170});
  RectTransform* well = Fill("Well", row->transform());
  AddImage(well, Rounded(48), pal::kCardInner);
  Icon(row->transform(), "Icon", std::move(icon), {0, 0.5f}, {100, 0}, {120, 120}, iconColor);
  // The pivot on the left edge makes x = 190 the place where the number starts, so a longer amount
  // grows to the right, away from the icon.
  RectTransform* number =
      Node("Amount", row->transform(), {0, 0.5f}, {0, 0.5f}, {190, 0}, {300, 150}, {0, 0.5f});
  rt::Text* text = Label(number, "0", numberSize, Color::white(), TextAnchor::MiddleLeft);
  // Anchor and pivot both sit on the right edge, so the caption ends 40 units inside the row: of
  // the 720 width it covers 420 to 680.
  RectTransform* cap =
      Node("Caption", row->transform(), {1, 0.5f}, {1, 0.5f}, {-40, 0}, {260, 80}, {1, 0.5f});
  Label(cap, caption, 42, pal::kMuted, TextAnchor::MiddleRight, false);
  return text;
}

// A bottom-anchored column that stacks its children by itself, so callers pass {0, 0} as the
// position of a button they put in it. The pivot is at the bottom too, which makes `position` the
// height of the column's lower edge. The first child added is the top one. With a 180 and a 140
// high button and the 34 spacing, 354 of the 420 units used by the end screens are taken.
rt::VerticalLayoutGroup* ButtonColumn(rt::Transform* parent, Vector2 position, Vector2 size) {
  RectTransform* group = Node("Buttons", parent, kBottom, kBottom, position, size, {0.5f, 0});
  auto* layout = group->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  layout->spacing = 34;
  layout->childAlignment = TextAnchor::UpperCenter;
  // Control and expansion are both off so that the group only moves the buttons and each keeps the
  // size it was built with.
  layout->childControlWidth = layout->childControlHeight = false;
  layout->childForceExpandWidth = layout->childForceExpandHeight = false;
  return layout;
}

// The normal view and the aim view each make their own copy through this function, which keeps the
// button at the same spot when one view replaces the other.
rt::Button* ReplayButton(rt::Transform* parent) {
  RectTransform* r = Place("ReplayButton", parent, kTopLeft, {110, -230}, {140, 140});
  return RoundButton(r, pal::kBlue, pal::kBlueDark, "\u21bb", 76);
}

// Only the title is handed back, because the canvas manager needs it; the coin counter is wired
// completely inside BuildHud.
struct Hud {
  rt::Text* title = nullptr;
};

// Builds the level title and the wallet. When the coins asset did not load, the wallet is still
// drawn but gets no counter component, so its text stays at "0".
Hud BuildHud(rt::Transform* canvas, std::shared_ptr<engine::CoinsData> coins) {
  Hud hud;
  RectTransform* layer = Fill("Hud", canvas);
  RectTransform* title = Place("LevelTitle", layer->transform(), {0.5f, 1}, {0, -90}, {440, 116});
  // "LEVEL 1" is just the starting text; the label is passed on to the manager as _textLevel.
  hud.title = Pill(title, "LEVEL 1", 60);

  RectTransform* wallet = Place("Coins", layer->transform(), kTopRight, {-160, -90}, {260, 96});
  AddImage(wallet, Rounded(50), Color(0.07f, 0.09f, 0.18f, 0.72f));
  Icon(wallet->transform(), "Coin", rt::Sprite::Coin(128), {0, 0.5f}, {42, 0}, {96, 96});
  // With anchors on opposite corners the size is added to the parent's size, not used as it is:
  // 260 - 120 leaves 140 for the amount, at the full height of 96.
  RectTransform* amount = Node("Amount", wallet->transform(), {0, 0}, {1, 1}, {20, 0}, {-120, 0});
  rt::Text* total = Label(amount, "0", 54, Color::white(), TextAnchor::MiddleRight);
  if (coins) {
    auto* counter = wallet->gameObject()->AddComponent<engine::TotalCoinsCountText>();
    counter->_textTotalCoins = total;
    // `coins` is this function's own shared pointer, so moving it here leaves the caller's pointer
    // intact for the win panel and the hit counter.
    counter->_coinsInfo = std::move(coins);
    counter->_audioPlay = AddSoundPlayer(wallet->gameObject(), SoundBank::kCoins, 0.8f);
  }
  return hud;
}

// The player's health under the title: a heart and a red bar in a pill; shown at the first aim.
main::ui::PlayerHealthBar* BuildHealthBar(rt::Transform* canvas) {
  RectTransform* root = Place("HealthBar", canvas, {0.5f, 1}, {0, -196}, {380, 64});
  auto* bar = root->gameObject()->AddComponent<main::ui::PlayerHealthBar>();
  AddImage(root, Rounded(32), pal::kPill);
  Label(Place("Heart", root->transform(), {0, 0.5f}, {42, 2}, {56, 56}), "\u2665", 50, pal::kDanger,
        TextAnchor::MiddleCenter, false);
  // A stretched node again: 380 - 108 gives a well 272 wide and 64 - 28 makes it 36 high, which
  // leaves room for the heart on the left.
  RectTransform* well = Node("Well", root->transform(), {0, 0}, {1, 1}, {30, 0}, {-108, -28});
  AddImage(well, Rounded(14), pal::kCardInner);
  RectTransform* fill = Fill("Fill", well->transform(), 4);
  bar->_healthbar = AddImage(fill, rt::Sprite::Solid(), pal::kDanger);
  // As a filled image the bar is shortened by its fill amount while its rectangle keeps the full
  // size, so nothing has to be laid out again when the health changes.
  bar->_healthbar->SetType(rt::Image::Type::Filled);
  bar->_healthbar->SetFillMethod(rt::Image::FillMethod::Horizontal);
  bar->_healthbar->SetFillOrigin(0);
  // Switched off last, once the bar is wired; the returned pointer is stored in the manager.
  root->gameObject()->SetActive(false);
  return bar;
}

// The red frame of a bullet hit; its picture is red, its colour only fades it.
void BuildDamageFlash(rt::Transform* canvas) {
  // This layer stays active and is hidden by its alpha of 0 alone. The white tint leaves the red
  // of the vignette as it is when the alpha rises.
  RectTransform* root = Fill("DamageFlash", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::PlayerGetDamagePanel>();
  panel->_redScreen = AddImage(root, Vignette(Color(0.9f, 0.05f, 0.05f, 0.85f)), Color(1, 1, 1, 0));
}

// Flashes and floating "+2" labels over the level, under the end screens.
main::ui::ScreenFx* BuildScreenFx(rt::Transform* canvas) {
  // Floats is made before Flash, so a flash is drawn over the floating labels. Both share one
  // component, which keeps the layer, the label template and the flash image.
  RectTransform* root = Fill("ScreenFx", canvas);
  auto* fxLayer = root->gameObject()->AddComponent<main::ui::ScreenFx>();
  RectTransform* floats = Fill("Floats", root->transform());
  RectTransform* flash = Fill("Flash", root->transform());
  fxLayer->_flash = AddImage(flash, rt::Sprite::Solid(), Color(1, 1, 1, 0));
  // The label is a sample for the floating texts. It is switched off so that the sample itself
  // does not show in the middle of the screen.
  RectTransform* label = Place("FloatLabel", floats->transform(), kCentre, {0, 0}, {300, 110});
  Label(label, "+2", main::ui::fx::kFloatFontSize, pal::kGold);
  label->gameObject()->SetActive(false);
  fxLayer->_floatLayer = floats;
  fxLayer->_floatTemplate = label->gameObject();
  fxLayer->_popAudio = AddSoundPlayer(root->gameObject(), SoundBank::kCoin, 0.7f);
  return fxLayer;
}

// "!" over a bad guy who noticed the player, a tag over each hostage.
void BuildFigureMarkers(rt::Transform* canvas) {
  // Both markers are hidden templates, and the component gets this same full-screen node as the
  // layer to work in. A change of look belongs in the templates built here.
  RectTransform* root = Fill("FigureMarkers", canvas);
  auto* markers = root->gameObject()->AddComponent<main::ui::FigureMarkers>();
  RectTransform* alert = Place("Alert", root->transform(), kCentre, {0, 0}, {92, 92});
  // The disc is on the alert node itself while the rim and the "!" are its children, in that
  // order, so the sign ends up on top.
  AddImage(alert, rt::Sprite::Circle(128), pal::kDanger);
  AddImage(Fill("Rim", alert->transform()), rt::Sprite::Ring(128, 10), Color::white());
  Label(Fill("Mark", alert->transform()), "!", 70, Color::white());
  alert->gameObject()->SetActive(false);
  RectTransform* hostage = Place("HostageTag", root->transform(), kCentre, {0, 0}, {230, 64});
  AddImage(hostage, Rounded(32), pal::kHostage);
  FitText(Label(Fill("Text", hostage->transform(), 8), "HOSTAGE", 38, Color::white()), 20);
  hostage->gameObject()->SetActive(false);
  markers->_layer = root;
  markers->_alertTemplate = alert->gameObject();
  markers->_hostageTemplate = hostage->gameObject();
}

// A fingertip that shows the drag on the first levels, over the normal view.
void BuildDragHint(rt::Transform* canvas, rt::GameObject* normalView,
                   std::shared_ptr<main::level::LevelsData> levelsData) {
  RectTransform* root = Fill("DragHint", canvas);
  auto* hint = root->gameObject()->AddComponent<main::ui::DragHint>();
  // The hint is a full-screen layer above the normal view, so its group must not block ray casts;
  // otherwise it would catch the touches meant for the buttons and the aiming below.
  hint->_group = root->gameObject()->AddComponent<rt::CanvasGroup>();
  hint->_group->SetBlocksRaycasts(false);
  RectTransform* finger = Place("Finger", root->transform(), kBottom, {0, 640}, {120, 120});
  // A negative inset makes the halo larger than its parent: 120 + 2 x 26 = 172 units across, so
  // the ring lies outside the fingertip.
  AddImage(Fill("Halo", finger->transform(), -26), rt::Sprite::Ring(128, 10),
           Color(1, 1, 1, 0.55f));
  AddImage(finger, rt::Sprite::Circle(128), Color(1, 1, 1, 0.92f));
  AddImage(Fill("Rim", finger->transform()), rt::Sprite::Ring(128, 8),
           Color(0.1f, 0.12f, 0.2f, 0.5f));
  hint->_finger = finger;
  // This is the Contents node of the normal view, not the panel's root, so the hint is tied to the
  // part of that view the player sees.
  hint->_showWith = normalView;
  hint->_levelsData = std::move(levelsData);
}

// The missions button is returned next to the panel because its fate is decided later: it either
// opens the missions screen or is destroyed when there are no missions.
struct Normal {
  main::ui::ZoomOutPanel* panel = nullptr;
  rt::Button* missionsButton = nullptr;
};

// Builds the view shown between shots. The panel component sits on the root and all visible parts
// sit under Contents, so the contents can be hidden while the component's own object stays active.
Normal BuildNormalView(rt::Transform* canvas) {
  Normal n;
  RectTransform* root = Fill("ZoomOutPanel", canvas);
  n.panel = root->gameObject()->AddComponent<main::ui::ZoomOutPanel>();
  RectTransform* contents = Fill("Contents", root->transform());
  rt::Button* replay = ReplayButton(contents->transform());

  RectTransform* missions =
      Place("MissionsButton", contents->transform(), kTopLeft, {110, -410}, {140, 140});
  // The label is empty because the star icon added next serves as the face of this button.
  n.missionsButton = RoundButton(missions, pal::kGold, pal::kGoldDark, "", 0);
  // This relies on RoundButton making a direct child named "Face"; if that name changes, the
  // lookup here must change with it.
  Icon(missions->transform()->Find("Face"), "Star", rt::Sprite::Star(128), kCentre, {0, 2},
       {92, 92}, Color::white());
  RectTransform* badge = Place("Badge", missions->transform(), kTopRight, {-10, -10}, {54, 54});
  AddImage(badge, rt::Sprite::Circle(64), pal::kRed);
  Label(badge, "!", 38, Color::white(), TextAnchor::MiddleCenter, false);

  RectTransform* hint = Place("Tutorial", contents->transform(), kBottom, {0, 360}, {860, 190});
  AddImage(hint, Rounded(60), Color(0.07f, 0.09f, 0.18f, 0.72f));
  // One arrow sprite serves both sides. It points right as drawn, so the left one is turned by 180
  // degrees around z.
  Icon(hint->transform(), "Left", rt::Sprite::Arrow(64), {0, 0.5f}, {70, 0}, {56, 56}, pal::kGold)
      ->transform()
      ->SetLocalEulerAngles({0, 0, 180});
  Icon(hint->transform(), "Right", rt::Sprite::Arrow(64), {1, 0.5f}, {-70, 0}, {56, 56},
       pal::kGold);
  // The two lines share the 190 high box by anchors: this one stretches over the upper half, 95 -
  // 16 = 79 high, and Line2 over the lower half, 95 - 20 = 75 high. Both are 860 - 200 = 660 wide,
  // which keeps the text clear of the arrows.
  RectTransform* line1 = Node("Line1", hint->transform(), {0, 0.5f}, {1, 1}, {0, -8}, {-200, -16});
  Label(line1, "HOLD & DRAG TO AIM", 54, Color::white());
  RectTransform* line2 = Node("Line2", hint->transform(), {0, 0}, {1, 0.5f}, {0, 12}, {-200, -20});
  Label(line2, "release to shoot", 40, pal::kGold, TextAnchor::MiddleCenter, false);

  n.panel->_contents = contents->transform();
  n.panel->_tutorials = hint->gameObject();
  n.panel->_replayButton = replay;
  // A button added to Contents that should react to a shot in the same way has to be listed here
  // as well.
  n.panel->_hidingGameObjectsOnShoot = {{false, replay->gameObject()},
                                        {false, missions->gameObject()}};
  return n;
}

// Builds the view used while aiming. It has two results: the panel is returned, and `aim` receives
// the ring image, which BuildMainCanvas later hands to the scene as the target image. `aim` must
// therefore not be null.
main::ui::ZoomInPanel* BuildAimView(rt::Transform* canvas, rt::Image** aim) {
  RectTransform* root = Fill("ZoomInPanel", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::ZoomInPanel>();
  // A dark halo keeps the white mark readable over sky and snow.
  RectTransform* halo = Place("AimHalo", root->transform(), kCentre, {0, 0}, {162, 162});
  AddImage(halo, rt::Sprite::Ring(128, 24), Color(0, 0, 0, 0.25f));
  RectTransform* mark = Place("Aim", root->transform(), kCentre, {0, 0}, {150, 150});
  *aim = AddImage(mark, rt::Sprite::Ring(128, 12), Color(1, 1, 1, 0.92f));
  // The ring is the first entry of _aimParts and the four ticks follow it. The halo and the red
  // dot are left out, so what the panel does to its parts does not reach them.
  panel->_aimParts.push_back(*aim);
  // Places the ticks clockwise from the top: i = 0 gives (0, 95), 1 gives (95, 0), 2 gives (0,
  // -95) and 3 gives (-95, 0). A tick is 40 long, so it reaches from 75 to 115 units from the
  // centre and begins right at the edge of the 150 wide ring.
  for (int i = 0; i < 4; ++i) {
    const bool vertical = i % 2 == 0;
    const float sign = i < 2 ? 1.0f : -1.0f;
    RectTransform* tick = Place("Tick", mark->transform(), kCentre,
                                vertical ? Vector2{0, sign * 95} : Vector2{sign * 95, 0},
                                vertical ? Vector2{10, 40} : Vector2{40, 10});
    panel->_aimParts.push_back(AddImage(tick, rt::Sprite::Solid(), Color(1, 1, 1, 0.92f)));
  }
  Icon(mark->transform(), "Dot", rt::Sprite::Circle(32), kCentre, {0, 0}, {22, 22}, pal::kRed);
  // Over a hostage: a warning above the mark.
  RectTransform* warning = Place("HostageWarning", root->transform(), kCentre, {0, 300}, {560, 96});
  AddImage(warning, Rounded(48), pal::kHostage);
  RectTransform* warnText = Fill("Text", warning->transform(), 10);
  FitText(Label(warnText, "HOSTAGE! DON'T SHOOT", 50, Color::white()), 28);
  warning->gameObject()->SetActive(false);
  panel->_hostageWarning = warning->gameObject();

  RectTransform* cancel = Place("CancelButton", root->transform(), kBottom, {0, 260}, {460, 150});
  panel->_cancelButton = MakeButton(cancel, pal::kRed, pal::kRedDark, "\u2715  CANCEL", 56);
  panel->_replayButton = ReplayButton(root->transform());
  // The level begins in the normal view, so this one starts hidden; the manager holds pointers to
  // both.
  root->gameObject()->SetActive(false);
  return panel;
}

// Builds the win screen: backdrop first so that it lies behind, then the card with the two
// amounts, then the claim buttons. The coins, the levels data and the manager are filled in by
// BuildMainCanvas.
main::ui::PanelWin* BuildWinPanel(rt::Transform* canvas) {
  RectTransform* root = Fill("PanelWin", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::PanelWin>();
  Backdrop(root->transform());
  RectTransform* card = RibbonCard(root->transform(), {0, 170}, {900, 660}, "LEVEL COMPLETE!",
                                   pal::kGold, pal::kGoldDark, 76);
  // The stars hang from the card's top edge and a positive y lifts them above it; the middle one
  // is larger and 45 units higher than its neighbours.
  const float starY[3] = {95, 140, 95};
  const float starX[3] = {-190, 0, 190};
  const float starSize[3] = {150, 190, 150};
  for (int i = 0; i < 3; ++i)
    Icon(card->transform(), "Star", rt::Sprite::Star(192), {0.5f, 1}, {starX[i], starY[i]},
         {starSize[i], starSize[i]}, pal::kGold);
  // The rows are 170 high and placed from the card's centre: this one covers -35 to 135 and the
  // bonus row -235 to -65, a gap of 30.
  panel->_levelRewarded = AmountRow(card->transform(), "CoinsRow", 50, rt::Sprite::Coin(128),
                                    Color::white(), "COINS", 110);
  panel->_levelBonus = AmountRow(card->transform(), "BonusRow", -150, rt::Sprite::Star(128),
                                 pal::kOrange, "MULTI-HIT\nBONUS", 96);

  rt::VerticalLayoutGroup* group = ButtonColumn(root->transform(), {0, 200}, {760, 420});
  panel->_claimX3 =
      WatchButton(group->transform(), "ClaimX3Button", {0, 0}, {720, 180}, "CLAIM x3", 64);
  RectTransform* claim = Place("ClaimButton", group->transform(), kCentre, {0, 0}, {520, 140});
  panel->_claim = MakeButton(claim, pal::kBlue, pal::kBlueDark, "CLAIM", 60);
  // The panel gets the layout group itself, not only the buttons, and so can reach the arrangement
  // of the column.
  panel->_claimGroup = group;
  root->gameObject()->SetActive(false);
  return panel;
}

// Follows the plan of the win screen with a badge and a reason in place of the amounts. The skip
// and retry buttons share one column in the same place as the claim buttons.
main::ui::PanelLost* BuildLostPanel(rt::Transform* canvas) {
  RectTransform* root = Fill("PanelLost", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::PanelLost>();
  Backdrop(root->transform());
  RectTransform* card = RibbonCard(root->transform(), {0, 170}, {900, 720}, "LEVEL FAILED",
                                   pal::kRed, pal::kRedDark, 76);
  RectTransform* badge = Place("Badge", card->transform(), kCentre, {0, 40}, {230, 230});
  AddImage(badge, rt::Sprite::Circle(256), pal::kCardInner);
  RectTransform* ring = Fill("Ring", badge->transform());
  AddImage(ring, rt::Sprite::Ring(256, 18), pal::kRed);
  Label(Fill("Mark", badge->transform()), "\u2715", 130, pal::kRed, TextAnchor::MiddleCenter,
        false);
  // Measured from the card's centre, the badge covers -75 to 155, the reason -205 to -115 and the
  // message -285 to -215. A taller reason would run into one of its neighbours.
  RectTransform* reason = Place("Reason", card->transform(), kCentre, {0, -160}, {780, 90});
  panel->_reasonText = Label(reason, "", 66, Color::white());
  FitText(panel->_reasonText, 36);
  panel->_fallbackText = "";
  RectTransform* line = Place("Message", card->transform(), kCentre, {0, -250}, {760, 70});
  Label(line, "Don't give up!", 48, pal::kMuted, TextAnchor::MiddleCenter, false);

  rt::VerticalLayoutGroup* group = ButtonColumn(root->transform(), {0, 200}, {760, 420});
  panel->_skipLevel =
      WatchButton(group->transform(), "SkipButton", {0, 0}, {720, 180}, "SKIP LEVEL", 64);
  RectTransform* replay = Place("ReplayButton", group->transform(), kCentre, {0, 0}, {520, 140});
  panel->_replayButton = MakeButton(replay, pal::kOrange, pal::kOrangeDark, "TRY AGAIN", 58);
  root->gameObject()->SetActive(false);
  return panel;
}

// The component sits on the layer, which stays active, and only the MultiHit badge under it is
// switched off. Switching off the layer as well would put the component itself to sleep.
main::ui::SupperHit* BuildSuperHit(rt::Transform* canvas) {
  RectTransform* layer = Fill("SuperHit", canvas);
  auto* superHit = layer->gameObject()->AddComponent<main::ui::SupperHit>();
  // Anchored by a fraction, the badge stays at 70 percent of the canvas height; on the 1920 high
  // reference that is 1344 units from the bottom.
  RectTransform* contents =
      Node("MultiHit", layer->transform(), {0.5f, 0.7f}, {0.5f, 0.7f}, {0, 0}, {300, 300});
  AddImage(contents, rt::Sprite::Star(256, 12), pal::kGold);
  RectTransform* inner = Place("Inner", contents->transform(), kCentre, {0, 0}, {170, 170});
  AddImage(inner, rt::Sprite::Circle(192), pal::kOrange);
  superHit->_text = Label(Fill("Count", inner->transform()), "2", 110, Color::white());
  RectTransform* caption = Place("Caption", contents->transform(), {0.5f, 0}, {0, -20}, {420, 90});
  AddImage(caption, Rounded(40), Color(0.07f, 0.09f, 0.18f, 0.8f));
  FitText(Label(Fill("Text", caption->transform(), 10), "MULTI HIT!", 60, pal::kGold), 30);
  superHit->_contents = contents->gameObject();
  contents->gameObject()->SetActive(false);
  return superHit;
}

// Creates a separate root object, not a child of the canvas, with the looping source and the
// component that drives it.
void BuildMusic() {
  // Built as one piece, so the music wakes with its switch and source in place.
  rt::Runtime& runtime = rt::Runtime::Current();
  // Every path from here must reach EndBuild, so an early return must not be added between the two
  // calls.
  runtime.BeginBuild();
  GameObject* go = GameObject::Create("Music");
  auto* source = go->AddComponent<rt::AudioSource>();
  // The source must not start by itself, as starting is left to BackgroundSound, which also holds
  // the sound switch.
  source->SetPlayOnAwake(false);
  source->SetLoop(true);
  source->SetVolume(kMusicVolume);
  source->SetClip(SoundBank::Get(SoundBank::kMusic));
  auto* music = go->AddComponent<engine::BackgroundSound>();
  music->_source = source;
  music->_info = data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kSoundInfo, "MainCanvas");
  runtime.EndBuild();
}

}  // namespace

GameObject* BuildMainCanvas(EnvironmentScene& scene) {
  // Touch input goes through a single event system, so one is made only if none is current yet.
  if (!rt::EventSystem::current())
    GameObject::Create("EventSystem")->AddComponent<rt::EventSystem>();
  // An asset that is not found gives a null pointer, and the canvas is still built: the code below
  // checks levelsData and missions before using them, and BuildHud checks the coins.
  auto levelsData =
      data::AssetDatabase::TryGet<main::level::LevelsData>(assets::kLevelsData, "MainCanvas");
  auto coins = data::AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "MainCanvas");
  auto missions = data::AssetDatabase::TryGet<metagame::MissionsManager>(assets::kMissionsManager,
                                                                         "MainCanvas");
  auto vibration =
      data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kVibrationInfo, "MainCanvas");

  GameObject* root = GameObject::Create("MainCanvas");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<rt::Canvas>();
  // All offsets and sizes in the builders are in units of this 1080 x 1920 reference, not in
  // screen pixels.
  canvas->SetReferenceResolution({1080, 1920});
  root->AddComponent<CanvasFit>();
  auto* raycaster = root->AddComponent<rt::GraphicRaycaster>();
  auto* manager = root->AddComponent<main::ui::MainCanvasManager>();
  rt::Transform* t = root->transform();

  // Drawn in this order: marks over the figures, the in-level views, flashes, the counter, the
  // end screens, missions, the HUD.
  BuildFigureMarkers(t);
  // The normal view has to come before the drag hint, the missions, the reward and the store
  // screens, since each of them is given a pointer from it.
  Normal normal = BuildNormalView(t);
  BuildDragHint(t, normal.panel->_contents->gameObject(), levelsData);
  rt::Image* aim = nullptr;
  main::ui::ZoomInPanel* aimView = BuildAimView(t, &aim);
  BuildDamageFlash(t);
  main::ui::PlayerHealthBar* healthBar = BuildHealthBar(t);
  main::ui::SupperHit* superHit = BuildSuperHit(t);
  BuildScreenFx(t);
  main::ui::PanelWin* win = BuildWinPanel(t);
  main::ui::PanelLost* lost = BuildLostPanel(t);
  metagame::MissionsPanel* missionsPanel = nullptr;
  if (missions) {
    missionsPanel = BuildMissionsScreen(t, missions, normal.missionsButton);
  } else {
    // Without missions the button would open nothing, so it is removed; missionsPanel stays null
    // and is passed to the manager like that.
    rt::Destroy(normal.missionsButton->gameObject());
  }
  BuildRewardScreens(t, normal.panel);
  BuildStoreScreens(t, normal.panel, win, manager);
  // The HUD comes last, which keeps the title and the wallet visible over the end screens.
  Hud hud = BuildHud(t, coins);

  // Settings live inside the levels data, so when that is missing they are null too, and the
  // manager, the lost panel and the hit counter all receive null.
  auto settings = levelsData ? levelsData->_gameSettings : nullptr;
  manager->_gameSettings = settings;
  manager->_gameManager = scene.sceneContainer.gameManager;
  manager->_levelsData = levelsData;
  manager->_zoomOutPanel = normal.panel;
  manager->_zoomInPanel = aimView;
  manager->_winPanel = win;
  manager->_lostPanel = lost;
  manager->_healthBar = healthBar;
  manager->_missionsPanel = missionsPanel;
  manager->_textLevel = hud.title;

  // These are the pointers back to the manager. They are set here because by now the manager and
  // all the panels exist.
  normal.panel->_mainCanvasManager = manager;
  normal.panel->_levelsData = levelsData;
  aimView->_manager = manager;
  aimView->_levelsData = levelsData;
  win->_canvasManager = manager;
  win->_levelsData = levelsData;
  win->_coinsData = coins;
  lost->_mainCanvasManager = manager;
  lost->_levelsData = levelsData;
  lost->_gameSettings = settings;

  superHit->_settings = settings;
  superHit->_coinsData = coins;
  superHit->_vibrationSencer = vibration;
  // The two missions are looked up only if the missions manager was found, so that the counter
  // never counts into missions that no list holds.
  if (missions) {
    superHit->_superHitMission =
        data::AssetDatabase::TryGet<metagame::Mission>(kSuperHitMission, "MainCanvas");
    superHit->_x4Mission = data::AssetDatabase::TryGet<metagame::Mission>(kX4Mission, "MainCanvas");
  }

  // This has to run before targetImage is overwritten below, because the old mark is the only way
  // to find its overlay.
  if (rt::Image* earlier = scene.sceneContainer.targetImage) {
    // A stand-in aim mark hung by an earlier hook: ours replaces it, and so does its overlay.
    rt::Transform* top = earlier->transform();
    while (top->parent()) top = top->parent();
    // Only a tree with a canvas at its top is destroyed. A mark that hangs under anything else
    // stays where it is, and the scene just stops pointing at it.
    if (top->GetComponent<rt::Canvas>()) rt::Destroy(top->gameObject());
  }
  // The level's sounds: music that follows the sound switch, the win jingle, the lose sting.
  manager->_loseAudio = AddSoundPlayer(root, SoundBank::kLose, 0.9f);
  // The win jingle plays from the game manager's own object and is skipped if the scene has none.
  if (GameManager* game = scene.sceneContainer.gameManager)
    game->_winAudio = AddSoundPlayer(game->gameObject(), SoundBank::kWin, 0.9f);
  BuildMusic();
  // This is the field the hook in RegisterMainCanvas tests, so setting it is what prevents a
  // second canvas.
  scene.canvas = root;
  scene.sceneContainer.graphicRaycaster = raycaster;
  scene.sceneContainer.targetImage = aim;
  return root;
}

void RegisterMainCanvas() {
  // The row template is registered before the hook is added, so it is in place by the time a hook
  // run builds a missions screen.
  RegisterMissionViewPrefab();
  EnvironmentSceneHooks::Add([](EnvironmentScene& scene) {
    if (!scene.canvas) BuildMainCanvas(scene);  // one main canvas, however often registered
  });
}

}  // namespace ragshot::content
