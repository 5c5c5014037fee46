/*
 * Builds the offer screens that can appear over the level: a new pose, a rewarded skin or bomb
 * shape, a holiday gift and the key prize with its boxes. BuildOffers loads the assets, makes one
 * active layer with the ClaimsManager on it, and adds each panel only if the data it needs was
 * found. The claim and reward panels share the frame made by OfferPanel, while the key prize has
 * its own layout and a box template. Each panel starts switched off, and the manager keeps the
 * pointers to them.
 */
#include "content/ui/OffersLayout.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/data/RewardsAssets.h"
#include "content/data/StoreAssets.h"
#include "content/ui/UiKit.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/store/StoreContainer.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/BoxPrizeItem.h"
#include "game/main/ui/ClaimPanel.h"
#include "game/main/ui/ClaimsManager.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/RewardedIndependencyDay.h"
#include "game/main/ui/RewardedPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/audio/AudioSource.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::content::ui {

using data::AssetDatabase;
using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::TextAnchor;
using rt::Vector2;
namespace pal = palette;

namespace {

// Used both as the size of the box template and as the cell size of the grid, so the two stay
// equal.
constexpr Vector2 kBox{230, 230};

// A short rising jingle for an offer.
const rt::AudioClipPtr& OfferSound() {
  // The clip is synthesized on the first call and kept for the life of the program, so canvases
  // built later share it.
  static const rt::AudioClipPtr clip = [] {
    rt::ClipSynth synth(22050, 91u);
    // The pitch rises with each tone and ends an octave above the start, 1568 being twice 784; the
    // last tone is also the longest.
    synth.Tone(784.0f, 0.08f, rt::Wave::Square, 0.2f, rt::Envelope::Pluck(0.07f))
        .Tone(1046.5f, 0.08f, rt::Wave::Square, 0.2f, rt::Envelope::Pluck(0.07f))
        .Tone(1568.0f, 0.22f, rt::Wave::Square, 0.2f, rt::Envelope::Pluck(0.2f));
    return synth.Build("Offer");
  }();
  return clip;
}

// A full-screen offer: backdrop, ribbon card and a big picture well in the card; returns the
// card and, through `picture`, the image that shows the offered item.
template <class T>
T* OfferPanel(rt::Transform* canvas, const char* name, const std::string& title, Vector2 size,
              rt::Image** picture, RectTransform** card, const Color& ribbon,
              const Color& ribbonDark) {
  // T must be a component type. `picture` and `card` are written on every call and must not be
  // null; the caller puts the picture into the field of its own panel and adds texts and buttons
  // to the card.
  RectTransform* root = Fill(name, canvas);
  auto* panel = root->gameObject()->AddComponent<T>();
  Backdrop(root->transform());
  *card = RibbonCard(root->transform(), {0, 80}, size, title, ribbon, ribbonDark);
  // Hung from the card's top edge, the well covers 190 to 650 units below it. In a card 1100 high
  // the caption at -200 from the centre lies 750 below the top, so it clears the well.
  RectTransform* well = Place("Well", (*card)->transform(), {0.5f, 1}, {0, -420}, {460, 460});
  AddImage(well, rt::Sprite::Circle(256), pal::kCardInner);
  AddImage(Fill("Glow", well->transform(), -18), rt::Sprite::Ring(256, 14),
           Color(pal::kGold.r, pal::kGold.g, pal::kGold.b, 0.6f));
  *picture = AddImage(Fill("Picture", well->transform(), 20), nullptr, Color::white());
  (*picture)->SetPreserveAspect(true);
  // The panel is hidden already here, and callers go on adding children and filling fields after
  // that.
  root->gameObject()->SetActive(false);
  return panel;
}

// Has a single way out, the claim button. BuildOffers calls this only when the placement settings
// were found.
main::ui::ClaimPanel* BuildClaimPanel(rt::Transform* canvas,
                                      std::shared_ptr<metagame::PlacementSettings> placements) {
  rt::Image* picture = nullptr;
  RectTransform* card = nullptr;
  auto* panel = OfferPanel<main::ui::ClaimPanel>(canvas, "ClaimPanel", "NEW POSE!", {900, 1100},
                                                 &picture, &card, pal::kGold, pal::kGoldDark);
  Caption(card->transform(), "A new way to fly - it is in your hand now", {0, -200}, {780, 70});
  panel->_claimButton = WideButton(card->transform(), "ClaimButton", {0, -370}, {560, 150}, "CLAIM",
                                   pal::kGreen, pal::kGreenDark, 64);
  panel->m_Image = picture;
  panel->_placementSettings = std::move(placements);
  return panel;
}

// Serves the skin and the shape panel alike. T has to offer the three button fields, m_Image and
// _store, which are all set here; _gameData and the manager are filled in by BuildOffers.
template <class T>
T* BuildRewardedPanel(rt::Transform* canvas, const char* name, const std::string& title,
                      const std::string& caption, std::shared_ptr<engine::store::Store> store) {
  rt::Image* picture = nullptr;
  RectTransform* card = nullptr;
  auto* panel = OfferPanel<T>(canvas, name, title, {900, 1160}, &picture, &card, pal::kOrange,
                              pal::kOrangeDark);
  Caption(card->transform(), caption, {0, -190}, {780, 70});
  // The free button and the video button below stand at the same height in the same place, so they
  // are alternatives and are not meant to be visible together.
  panel->_freeRewardedButton = WideButton(card->transform(), "FreeButton", {0, -350}, {560, 150},
                                          "GET IT", pal::kGreen, pal::kGreenDark, 64);
  panel->_rewardedButton =
      WatchButton(card->transform(), "VideoButton", {0, -350}, {620, 160}, "GET IT");
  RectTransform* cancel = Place("CancelButton", card->transform(), kCentre, {0, -490}, {420, 90});
  // A fully transparent image gives the bare text a touch area of 420 x 90, larger than the
  // letters.
  AddImage(cancel, rt::Sprite::Solid(), Color(1, 1, 1, 0), true);
  Label(cancel, "No, thanks", 44, pal::kMuted, TextAnchor::MiddleCenter, false);
  panel->_cancelButton = cancel->gameObject()->AddComponent<rt::Button>();
  // The button has no visible face that could change when pressed, so the transition is turned
  // off.
  panel->_cancelButton->SetTransition(rt::Selectable::Transition::None);
  // All three start hidden, which leaves it to the panel to switch on the ones that fit the offer.
  for (rt::Button* b : {panel->_freeRewardedButton, panel->_rewardedButton, panel->_cancelButton})
    b->gameObject()->SetActive(false);
  panel->m_Image = picture;
  panel->_store = std::move(store);
  return panel;
}

// Unlike the rewarded panels it has one plain button and neither a video nor a cancel button. It
// draws on the same skin store as the skin panel.
main::ui::RewardedIndependencyDay* BuildIndependencyDay(
    rt::Transform* canvas, std::shared_ptr<engine::store::Store> store) {
  rt::Image* picture = nullptr;
  RectTransform* card = nullptr;
  auto* panel = OfferPanel<main::ui::RewardedIndependencyDay>(
      canvas, "IndependencyDay", "HOLIDAY GIFT!", {900, 1100}, &picture, &card, pal::kRed,
      pal::kRedDark);
  Caption(card->transform(), "Three bonus levels won: a skin for the holiday", {0, -200},
          {780, 70});
  panel->_rewardedButton = WideButton(card->transform(), "TakeButton", {0, -370}, {560, 150},
                                      "TAKE IT", pal::kGreen, pal::kGreenDark, 64);
  panel->m_Image = picture;
  panel->_store = std::move(store);
  return panel;
}

// One box: a closed chest with a keyhole, or the well of what it held.
GameObject* BuildBox(rt::Transform* parent) {
  // This is the builder behind the box template. The button sits on the root, and the closed and
  // the opened face are siblings below it, so changing the face leaves the button in place.
  RectTransform* root = Place("BoxPrizeItem", parent, kCentre, {0, 0}, kBox);
  auto* box = root->gameObject()->AddComponent<main::ui::BoxPrizeItem>();
  AddImage(root, rt::Sprite::Solid(), Color(1, 1, 1, 0), true);
  box->_openButton = root->gameObject()->AddComponent<rt::Button>();

  RectTransform* closed = Fill("Closed", root->transform(), 6);
  // The button's graphic is the closed card, because the root's own image is transparent and would
  // show no reaction to a press.
  box->_openButton->SetTargetGraphic(Card(closed, pal::kOrange, pal::kOrangeDark, 40, 8));
  // The lid line is set by anchors only: 6 percent of the face, which is 230 - 2 x 6 = 218 high,
  // makes a strip about 13 units thick.
  RectTransform* lid = Node("Lid", closed->transform(), {0, 0.62f}, {1, 0.68f}, {0, 0}, {0, 0});
  AddImage(lid, rt::Sprite::Solid(), pal::kOrangeDark);
  Icon(closed->transform(), "Lock", rt::Sprite::Key(96), kCentre, {0, -18}, {90, 90},
       Color(1, 1, 1, 0.9f));

  RectTransform* opened = Fill("Opened", root->transform(), 6);
  Card(opened, pal::kCardInner, pal::kGold, 40, 5);
  // Takes 218 - 60 = 158 by 218 - 90 = 128 units and is moved up by 22, to leave the lower edge to
  // the value.
  RectTransform* prize = Node("Prize", opened->transform(), {0, 0}, {1, 1}, {0, 22}, {-60, -90});
  box->_prizeImage = AddImage(prize, nullptr, Color::white());
  box->_prizeImage->SetPreserveAspect(true);
  RectTransform* value =
      Node("Value", opened->transform(), {0, 0}, {1, 0}, {0, 14}, {-20, 56}, {0.5f, 0});
  box->_value = Label(value, "0", 46, pal::kGold);
  box->_closedObject = closed->gameObject();
  box->_openedObject = opened->gameObject();
  opened->gameObject()->SetActive(false);
  return root->gameObject();
}

// Builds the key prize screen. `stores` and `coins` may be null here, since BuildOffers checks
// only the game data before the call.
main::ui::KeyPrizePanel* BuildKeyPrize(rt::Transform* canvas,
                                       std::shared_ptr<engine::store::StoreContainer> stores,
                                       std::shared_ptr<engine::CoinsData> coins,
                                       std::shared_ptr<main::GameData> gameData) {
  // The box template is fetched by name further down, so it is registered here if nobody has done
  // it before.
  if (!rt::Prefabs::Has(kBoxPrizePrefab)) RegisterOfferPrefabs();
  RectTransform* root = Fill("KeyPrizePanel", canvas);
  auto* panel = root->gameObject()->AddComponent<main::ui::KeyPrizePanel>();
  Backdrop(root->transform());
  RectTransform* card =
      RibbonCard(root->transform(), {0, -40}, {980, 1400}, "KEY PRIZE", pal::kGold, pal::kGoldDark);

  // The best prize, shown from the start.
  RectTransform* best = Place("BestPrize", card->transform(), {0.5f, 1}, {0, -275}, {600, 190});
  Card(best, pal::kCardInner, pal::kGold, 40, 5);
  RectTransform* bestCaption =
      Node("Caption", best->transform(), {0, 0}, {0.5f, 1}, {30, 0}, {-30, 0}, {0, 0.5f});
  Label(bestCaption, "BEST\nPRIZE", 50, pal::kGold, TextAnchor::MiddleLeft);
  // The picture starts at 45 percent of the 600 wide frame, so it gets 330 - 40 = 290 units on the
  // right while the caption keeps the left half.
  RectTransform* bestPicture =
      Node("Picture", best->transform(), {0.45f, 0}, {1, 1}, {-20, 0}, {-40, -24}, {1, 0.5f});
  panel->_bestItem = AddImage(bestPicture, nullptr, Color::white());
  panel->_bestItem->SetPreserveAspect(true);
  RectTransform* bestAmount =
      Node("Amount", best->transform(), {0.45f, 0}, {1, 0.4f}, {-20, 10}, {-40, 0}, {1, 0});
  panel->_bestItemAmout = Label(bestAmount, "0", 52, Color::white());

  // The keys of the current batch.
  RectTransform* keys = Place("Keys", card->transform(), {0.5f, 1}, {0, -440}, {420, 110});
  AddImage(keys, Rounded(55), pal::kPill);
  // Slots go from left to right at x = -120, 0 and 120, and _keys has the same order. Each slot
  // shows a dim key at all times with a bright one over it.
  for (int i = 0; i < 3; ++i) {
    RectTransform* slot = Place("Key" + std::to_string(i + 1), keys->transform(), {0.5f, 0.5f},
                                {(i - 1) * 120.0f, 0}, {96, 96});
    AddImage(slot, rt::Sprite::Key(96), Color(1, 1, 1, 0.2f));
    rt::Image* lit =
        AddImage(Fill("Found", slot->transform()), rt::Sprite::Key(96), Color::white());
    auto* toggle = slot->gameObject()->AddComponent<rt::Toggle>();
    // The bright key is the toggle's graphic, so turning the toggle on lights the slot up.
    toggle->SetGraphic(lit);
    // The toggles only display the keys found; a tap must not change them.
    toggle->SetInteractable(false);
    panel->_keys.push_back(toggle);
  }

  // The grid fits exactly: three cells of 230 and two gaps of 30 make 750, which equals 3 x 230 +
  // 60. A change of the spacing below has to be matched here.
  RectTransform* boxes =
      Place("Boxes", card->transform(), kCentre, {0, -185}, {3 * kBox.x + 60, 3 * kBox.y + 60});
  auto* grid = boxes->gameObject()->AddComponent<rt::GridLayoutGroup>();
  grid->cellSize = kBox;
  grid->spacing = {30, 30};
  grid->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
  grid->constraintCount = 3;
  grid->childAlignment = TextAnchor::MiddleCenter;

  // The two buttons differ in width but look centred together: this one covers -420 to 80 and the
  // close button 120 to 420.
  panel->_rewardKeys =
      WatchButton(card->transform(), "RewardKeys", {-170, -600}, {500, 150}, "+3 KEYS");
  panel->_closePanel = WideButton(card->transform(), "ClosePanel", {270, -600}, {300, 130}, "CLOSE",
                                  pal::kBlue, pal::kBlueDark, 52);
  panel->_boxPrizeItem = rt::Prefab(kBoxPrizePrefab);
  panel->_boxesContent = boxes->transform();
  if (stores) {
    // The prizes come from the first skin store and the first shape store, in that order. An empty
    // list leaves a null in its place, so the positions do not shift.
    auto& skins = stores->m_SkinsStore.stores;
    auto& shapes = stores->m_ShapeStore.stores;
    panel->_stores = {skins.empty() ? nullptr : skins.front(),
                      shapes.empty() ? nullptr : shapes.front()};
  }
  panel->_coinsData = std::move(coins);
  panel->_gameData = std::move(gameData);
  panel->_moneyPrize = rt::Sprite::Coin(128);
  root->gameObject()->SetActive(false);
  return panel;
}

}  // namespace

// Only the name is public; the builder stays private to this namespace and is reached through the
// template.
void RegisterOfferPrefabs() { rt::Prefabs::Register(kBoxPrizePrefab, BuildBox); }

// Returns the manager even if no asset was found; the panels that could not be built are then
// simply not assigned.
main::ui::ClaimsManager* BuildOffers(rt::Transform* canvas) {
  auto levelsData =
      data::AssetDatabase::TryGet<main::level::LevelsData>(assets::kLevelsData, "Offers");
  auto gameData = levelsData ? levelsData->_gameData : nullptr;
  auto coins = data::AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "Offers");
  auto sound = data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kSoundInfo, "Offers");
  auto stores =
      data::AssetDatabase::TryGet<engine::store::StoreContainer>(assets::kStoreContainer, "Offers");
  auto placements = TryPlacementSettings();
  std::shared_ptr<engine::store::Store> skinStore, shapeStore;
  // Only the first store of each kind feeds the offers. The list is checked first, so the pointer
  // stays null for a missing container as well as for an empty list.
  if (stores && !stores->m_SkinsStore.stores.empty()) skinStore = stores->m_SkinsStore.stores[0];
  if (stores && !stores->m_ShapeStore.stores.empty()) shapeStore = stores->m_ShapeStore.stores[0];

  // This layer stays active, as it carries the manager and its sound source; only the panels below
  // it are switched off.
  RectTransform* root = Fill("Offers", canvas);
  auto* manager = root->gameObject()->AddComponent<main::ui::ClaimsManager>();
  manager->_gameData = gameData;
  manager->_senser = sound;
  auto* source = root->gameObject()->AddComponent<rt::AudioSource>();
  source->SetPlayOnAwake(false);
  source->SetClip(OfferSound());
  manager->_source = source;

  // Sets what all claim panels have in common through their base type. It captures locals by
  // reference and so is usable only during this call.
  auto wire = [&](main::ui::ClaimBehaviour* p) {
    p->m_ClaimsManager = manager;
    p->m_LevelsData = levelsData;
  };
  if (placements) {
    manager->_claimPanel = BuildClaimPanel(root->transform(), placements);
    wire(manager->_claimPanel);
  }
  // One skin store brings two panels, the skin reward and the holiday gift; without it neither is
  // made.
  if (skinStore) {
    auto* skin = BuildRewardedPanel<main::ui::RewardedSkinPanel>(
        root->transform(), "RewardedSkinPanel", "NEW SKIN!", "Your skin bar is full", skinStore);
    skin->_gameData = gameData;
    wire(skin);
    manager->_rewardedSkinPanel = skin;
    manager->_claimIndependencyDay = BuildIndependencyDay(root->transform(), skinStore);
    wire(manager->_claimIndependencyDay);
  }
  if (shapeStore) {
    auto* shape = BuildRewardedPanel<main::ui::RewardedShapePanel>(
        root->transform(), "RewardedShapePanel", "NEW BOMB!", "A new shape to drop", shapeStore);
    shape->_gameData = gameData;
    wire(shape);
    manager->_rewardedShapePanel = shape;
  }
  // The key prize does not go through `wire`: it gets its data as arguments, and the game data
  // alone decides whether it is built.
  if (gameData) manager->_keyPrizePanel = BuildKeyPrize(root->transform(), stores, coins, gameData);
  return manager;
}

}  // namespace ragshot::content::ui
