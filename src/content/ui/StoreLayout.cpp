/*
 * Builds the store's object tree in code and wires it into the components that run it. The entry
 * function at the end loads the store data, has the missing product pictures drawn, and only then
 * builds the closed market screen, the round button on the normal view and the win screen's
 * next-skin widget, because the round button reads a finished picture. The card is first laid out
 * for tall windows; a component on the market layer remembers each part's tall and wide place and
 * swaps them as the canvas width crosses a limit. Missing optional data, or a null view passed in,
 * drops the piece that depends on it and leaves the rest standing.
 */
#include "content/ui/StoreLayout.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/data/StoreAssets.h"
#include "content/ui/StoreIcons.h"
#include "content/ui/UiKit.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/engine/SenserInfo.h"
#include "game/engine/TotalCoinsText.h"
#include "game/engine/store/ProductSO.h"
#include "game/engine/store/StoreContainer.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsData.h"
#include "game/main/store/MarketViewPanel.h"
#include "game/main/store/NextSkin.h"
#include "game/main/store/ProductView.h"
#include "game/main/store/SkinButtonPicture.h"
#include "game/main/store/StoreViewPanel.h"
#include "game/main/ui/MainCanvasManager.h"
#include "game/main/ui/PanelWin.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Text.h"

namespace ragshot::content::ui {

using data::AssetDatabase;
using engine::store::Store;
using engine::store::StoreContainer;
using rt::Color;
using rt::GameObject;
using rt::RectTransform;
using rt::TextAnchor;
using rt::Vector2;
namespace pal = palette;

namespace {

// Four tiles and three gaps make 4 * 212 + 3 * 24 = 920, which leaves 40 on either side of the
// 1000 wide card. Two rows are 664 high, so from 440 below the top they end at 1104, above the
// hint that starts at 1160. Change one of these sizes and the others have to be worked out again.
constexpr Vector2 kTile{212, 320};
constexpr float kTileGap = 24;
constexpr Vector2 kCard{1000, 1500};
constexpr float kGridTop = -440;  // from the card's top

// Wide windows: a broader card with the grid on the right, bigger tiles, and on the left the
// wallet, a large picture of the product in use and the buttons stacked.
constexpr Vector2 kWideCard{2160, 1500};
// The right column gets the rest of the card, 2160 - 700 = 1460.
constexpr float kWideSide = 700;  // the left column's width
// Nearly the same shape as the tall tile (0.662 wide to high). Four with gaps take 1380 of the
// right column's 1460, and two rows take 1012, ending 1352 below the top of the 1500 high card
// when the grid starts at 340.
constexpr Vector2 kWideTile{327, 494};
// Canvas width from which the wide card fits beside the screen's edges.
constexpr float kWideFrom = kWideCard.x + 160;

// A rounded outline, sliced like Rounded(radius): the ring marks around tiles.
rt::SpritePtr Frame(int radius, int thickness) {
  // One sprite per pair of radius and thickness, shared by every tile that asks for it and kept
  // for the life of the process. Callers must not alter the pixels they get.
  static std::map<std::pair<int, int>, rt::SpritePtr> cache;
  if (auto it = cache.find({radius, thickness}); it != cache.end()) return it->second;
  // The slicing borders are one radius wide on each side, so four radii leave a straight middle of
  // two radii to stretch. Radius 40 gives a 160 pixel texture with 40 pixel corners and an 80
  // pixel middle.
  const int n = 4 * radius;
  auto tex = std::make_shared<rt::Texture>(n, n, rt::Texture::Format::RGBA8);
  auto& px = tex->pixels();
  const float half = static_cast<float>(n) * 0.5f;
  const auto r = static_cast<float>(radius);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Measures from the pixel's centre to the rounded square's edge: qx and qy are how far the
      // pixel lies beyond the inner square on which the corner circles are centred. In a corner
      // both are positive and hypot gives the round distance; along a side only the larger one
      // counts.
      const float qx = std::fabs(static_cast<float>(x) + 0.5f - half) - (half - r);
      const float qy = std::fabs(static_cast<float>(y) + 0.5f - half) - (half - r);
      const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
      const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;  // < 0 inside
      // The first factor fades the outer edge over one pixel, the second the inner edge. For
      // radius 40 and thickness 10, halfway up the left side, x = 0 has d = -0.5 and x = 9 has d =
      // -9.5, both giving 1, while x = 10 has d = -10.5 and gives 0: ten solid pixels.
      const float a = std::clamp(0.5f - d, 0.0f, 1.0f) *
                      std::clamp(d + static_cast<float>(thickness) + 0.5f, 0.0f, 1.0f);
      uint8_t* p = &px[static_cast<size_t>((y * n + x) * 4)];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  tex->name = "frame";
  auto sprite = std::make_shared<rt::Sprite>(
      tex, rt::Rect(0, 0, static_cast<float>(n), static_cast<float>(n)), r, r, r, r);
  cache[{radius, thickness}] = sprite;
  return sprite;
}

// Makes the template of one store tile. The view component goes on the root, and each state it can
// show is a separate child object handed to it, so a state is switched by turning its child on or
// off. The arrangement's large picture reads the same objects to find the product in use.
GameObject* BuildTile(rt::Transform* parent) {
  RectTransform* root = Node(kProductViewPrefab, parent, kCentre, kCentre, {0, 0}, kTile);
  auto* view = root->gameObject()->AddComponent<main::store::ProductView>();

  AddImage(root, Rounded(36), pal::kCardInner, true);
  RectTransform* glow = Node("Glow", root->transform(), {0, 0.35f}, {1, 1}, {0, -8}, {-16, -16});
  AddImage(glow, Rounded(30), Color(1, 1, 1, 0.05f));
  view->_selectButton = root->gameObject()->AddComponent<rt::Button>();

  RectTransform* icon = Node("Icon", root->transform(), {0, 0}, {1, 1}, {0, 6}, {-24, -36});
  // Starts with a transparent sprite, so the tile has no picture until a product's sprite is put
  // in. The image component itself is also what the wide card's preview copies from.
  view->_characterImage = AddImage(icon, rt::Sprite::Solid(Color::clear()), Color::white());
  view->_characterImage->SetPreserveAspect(true);

  // Locked: the picture in shade and a padlock in the corner.
  RectTransform* locked = Fill("Locked", root->transform());
  AddImage(locked, Rounded(36), Color(0.03f, 0.05f, 0.12f, 0.5f));
  Icon(locked->transform(), "Lock", rt::Sprite::Lock(96), {1, 1}, {-40, -42}, {56, 56});
  view->_locked = locked->gameObject();

  // Selected: a green ring and a tick.
  RectTransform* selected = Fill("Selected", root->transform(), -4);
  // The ring reaches 4 past the tile, so its radius is the tile's 36 plus 4, which keeps both
  // corners round about the same centre. The hover ring below follows the same sum, 36 + 10 = 46,
  // and the shine inside it is 46 - 12 = 34. Change the tile's radius and these must follow.
  AddImage(selected, Frame(40, 10), pal::kGreen);
  RectTransform* tick = Place("Tick", selected->transform(), {1, 1}, {-34, -34}, {64, 64});
  AddImage(tick, rt::Sprite::Circle(96), pal::kGreen);
  Label(Fill("Mark", tick->transform()), "\u2713", 44, Color::white(), TextAnchor::MiddleCenter,
        false);
  view->_selected = selected->gameObject();

  // Priced in videos: a strip across the bottom that plays the next one.
  RectTransform* video =
      Node("Video", root->transform(), {0, 0}, {1, 0}, {0, 10}, {-20, 64}, {0.5f, 0});
  // The play mark and the count are hung on the button's child named Face, found by name just
  // below, so that name must stay in step with what MakeButton creates.
  view->_rewardedButton = MakeButton(video, pal::kGreen, pal::kGreenDark, "", 0, nullptr, 28);
  rt::Transform* face = video->transform()->Find("Face");
  RectTransform* play = Place("Play", face, {0, 0.5f}, {34, 0}, {40, 40});
  AddImage(play, rt::Sprite::Circle(64), Color::white());
  Icon(play->transform(), "Arrow", rt::Sprite::Arrow(48), kCentre, {2, 0}, {22, 22},
       pal::kGreenDark);
  RectTransform* count = Node("Count", face, {0, 0}, {1, 1}, {24, 0}, {-60, 0});
  view->_adsValue = Label(count, "0/3", 36, Color::white());
  view->_rewardedPanel = video->gameObject();

  // The random purchase passing over: a thick gold ring.
  RectTransform* hover = Fill("Hover", root->transform(), -10);
  AddImage(hover, Frame(46, 14), pal::kGold);
  RectTransform* shine = Fill("Shine", hover->transform(), 12);
  AddImage(shine, Rounded(34), Color(1, 0.85f, 0.3f, 0.18f));
  view->_hover = hover->gameObject();
  // Of the state marks only the hover is switched off in the template. The lock, the selected ring
  // and the video strip are left on, so a new tile carries all three until they are set for its
  // product.
  hover->gameObject()->SetActive(false);
  return root->gameObject();
}

// A tab's header: a dim button while closed, a bright pill while open.
struct Header {
  // Both states are built at the same place and size, and both start active. The tab's panel
  // receives the pair and needs to show one at a time.
  GameObject* open = nullptr;
  rt::Button* closed = nullptr;
};

// The x value is the offset of the header's centre from the middle of the row. Only the closed
// state carries a button; the open one is a plain picture with its label.
Header BuildHeader(rt::Transform* row, const std::string& title, float x, float width) {
  Header h;
  RectTransform* closed = Place("Closed", row, kCentre, {x, 0}, {width, 104});
  h.closed = MakeButton(closed, Color::Hex(0x2b3764), Color::Hex(0x1a2142), "", 0, nullptr, 40);
  Label(Fill("Label", closed->transform()->Find("Face")), title, 44, pal::kMuted,
        TextAnchor::MiddleCenter, false);
  RectTransform* open = Place("Open", row, kCentre, {x, 0}, {width, 104});
  AddImage(open, Rounded(40), pal::kGoldDark);
  RectTransform* openFace = Fill("Face", open->transform());
  // Lifts the bottom of the bright face by 8, so the darker gold behind it shows as a lip and the
  // pill matches the look of a raised button.
  openFace->SetOffsetMin({0, 8});
  AddImage(openFace, Rounded(40), pal::kGold);
  Label(Fill("Label", openFace->transform()), title, 46, Color::Hex(0x3a2600),
        TextAnchor::MiddleCenter, false);
  h.open = open->gameObject();
  return h;
}

// Where a rectangle sits: what the wide arrangement changes and puts back.
struct Pose {
  // Position and size only mean something together with the anchors and the pivot, so the five
  // values are always read and written as a set. The initialisers elsewhere rely on this order:
  // both anchors, pivot, position, size.
  Vector2 anchorMin, anchorMax, pivot, position, size;
};

Pose PoseOf(RectTransform* r) {
  return {r->anchorMin(), r->anchorMax(), r->pivot(), r->anchoredPosition(), r->sizeDelta()};
}

void Apply(RectTransform* r, const Pose& p) {
  r->SetAnchors(p.anchorMin, p.anchorMax);
  r->SetPivot(p.pivot);
  r->SetSizeDelta(p.size);
  r->SetAnchoredPosition(p.position);
}

// Switches the store card between the tall arrangement it is built in and the wide one, as the
// window's shape asks (checked every frame, so a resized window follows), and keeps the wide
// card's picture on the product in use in the open tab.
class StoreArrangement : public rt::Component {
 public:
  // The wide pose is given by the caller; the tall one is read from the rectangle when the part is
  // added.
  struct Part {
    RectTransform* rect = nullptr;
    Pose wide;
    Pose tall{};
  };
  // Call this once the rectangle stands in its final tall place, since its current pose is what a
  // narrow window brings back. Moving the part later without updating its entry here is undone at
  // the next switch. The pointers are not owned, so the parts must live as long as this component.
  void Add(RectTransform* rect, const Pose& wide) { parts_.push_back({rect, wide, PoseOf(rect)}); }
  void AddGrid(rt::GridLayoutGroup* grid) { grids_.push_back(grid); }

  // Filled in by BuildMarket. Set the preview and the picture together: LateUpdate tests the
  // picture and then reads the preview.
  main::store::MarketViewPanel* market = nullptr;
  GameObject* preview = nullptr;
  rt::Image* picture = nullptr;

  // The component sits on the market layer and not inside the store window, so the shape is
  // followed while the store is closed too, and the card is already right when it opens.
  void LateUpdate() override {
    auto* area = GetComponent<RectTransform>();
    if (!area) return;
    const bool wide = area->rect().width >= kWideFrom;
    // Poses are written only when the answer flips, at a canvas width of 2320: 2319 is still tall.
    // The flag starts false because the card is built tall, so a window that is wide from the
    // start gets its switch on the first pass.
    if (wide != wide_) {
      wide_ = wide;
      for (const Part& p : parts_) Apply(p.rect, wide ? p.wide : p.tall);
      // The pose resizes only the grid's own rectangle. The tiles take their size from the layout
      // group, so the cell size has to change in the same step or they would not fit the new
      // rectangle.
      for (rt::GridLayoutGroup* g : grids_) g->cellSize = wide ? kWideTile : kTile;
      if (preview) preview->SetActive(wide);
    }
    // With the store closed the preview is not active in the hierarchy, so the search through the
    // tiles is skipped.
    if (wide && picture && preview->activeInHierarchy()) ShowProductInUse();
  }

 private:
  // The tile the random purchase passes over, else the product in use in the open tab, else
  // the one in use in another tab of the same kind (a skin from another skin tab).
  void ShowProductInUse() {
    if (!market) return;
    main::store::StoreViewPanel* open = nullptr;
    // Should more than one tab be marked active, the last one counts. The null test matters
    // because the list is filled by index and could hold empty slots.
    for (main::store::StoreViewPanel* tab : market->_storePanels)
      if (tab && tab->isActivated) open = tab;
    const main::store::ProductView* shown = nullptr;
    if (open) {
      shown = Marked(*open, &main::store::ProductView::_hover);
      if (!shown) shown = Marked(*open, &main::store::ProductView::_selected);
      // Reached with nothing shown when the open tab has no tile in use. If the skin in use
      // belongs to the second skin tab while the first is open, the second tab's selected tile is
      // taken; a shape tab is passed over because its type differs.
      for (main::store::StoreViewPanel* tab : market->_storePanels)
        if (!shown && tab && tab != open && tab->_store && open->_store &&
            tab->_store->type == open->_store->type)
          shown = Marked(*tab, &main::store::ProductView::_selected);
    }
    if (shown && shown->_characterImage) picture->SetSprite(shown->_characterImage->sprite());
    // With no tile found the image is switched off, which hides whatever sprite it still holds
    // from before.
    picture->SetEnabled(shown && shown->_characterImage);
  }

  // Takes the mark as a pointer to member, so one search serves both the hover and the selected
  // ring. It asks for the mark's own flag and not for visibility in the hierarchy, since tiles of
  // a closed tab may sit under a hidden parent and must still be found.
  static const main::store::ProductView* Marked(const main::store::StoreViewPanel& tab,
                                                GameObject* main::store::ProductView::*mark) {
    for (const main::store::ProductView* tile : tab.productsView)
      if (tile->*mark && (tile->*mark)->activeSelf()) return tile;
    return nullptr;
  }

  std::vector<Part> parts_;
  std::vector<rt::GridLayoutGroup*> grids_;
  bool wide_ = false;
};

// The store's own title wins. Without one, every type other than Skin is called BOMBS, so a
// further store type would need its own case here.
std::string TitleOf(const Store& store) {
  if (!store.title.empty()) return store.title;
  return store.type == engine::store::StoreType::Skin ? "SKINS" : "BOMBS";
}

struct Screen {
  main::store::MarketViewPanel* market = nullptr;
};

// Builds the whole market screen in its tall form, registers with the arrangement each part that
// has to move, and ends by closing the window and filling in the panel's fields. The container is
// only read, but its stores are shared with the tabs. The coins may be null.
main::store::MarketViewPanel* BuildMarket(rt::Transform* canvas, StoreContainer& container,
                                          std::shared_ptr<engine::CoinsData> coins,
                                          std::shared_ptr<engine::SenserInfo> vibration) {
  RectTransform* layer = Fill("MarketViewPanel", canvas);
  auto* market = layer->gameObject()->AddComponent<main::store::MarketViewPanel>();
  RectTransform* window = Fill("StoreWindow", layer->transform());
  AddImage(Fill("Dim", window->transform()), rt::Sprite::Solid(), Color(0.02f, 0.03f, 0.08f, 0.72f),
           true);
  RectTransform* card = Place("Card", window->transform(), kCentre, {0, -30}, kCard);
  Card(card, pal::kCard, pal::kCardEdge, 60, 8);
  auto* arrangement = layer->gameObject()->AddComponent<StoreArrangement>();
  arrangement->market = market;
  arrangement->Add(card, {kCentre, kCentre, kCentre, {0, -30}, kWideCard});
  // Centres of the wide card's columns, from the card's centre.
  const float sideX = (kWideSide - kWideCard.x) * 0.5f;
  // With these sizes sideX is (700 - 2160) / 2 = -730 and gridX is 350. The left column then runs
  // from -1080 to -380 and the right one from -380 to 1080, measured from the card's centre.
  const float gridX = kWideSide * 0.5f;
  const Vector2 top{0.5f, 1};
  const Vector2 bottom{0.5f, 0};

  // The ribbon with the title, the wallet and the way out.
  RectTransform* band =
      Place("Ribbon", card->transform(), {0.5f, 1}, {0, -10}, {kCard.x - 40, 160});
  AddImage(band, Rounded(60), pal::kBlueDark);
  arrangement->Add(band, {top, top, kCentre, {0, -10}, {kWideCard.x - 40, 160}});
  RectTransform* bandFace = Fill("Face", band->transform());
  bandFace->SetOffsetMin({0, 12});
  AddImage(bandFace, Rounded(60), pal::kBlue);
  Label(Fill("Title", bandFace->transform()), "STORE", 80, Color::white());
  // Not handed to the arrangement: anchored to the card's top right corner, it follows the wider
  // card by itself. The pivot is moved to the same corner so that the offset is counted from
  // there.
  RectTransform* exit = Place("ExitButton", card->transform(), {1, 1}, {-14, 20}, {124, 124});
  exit->SetPivot({1, 1});
  rt::Button* exitButton = RoundButton(exit, pal::kRed, pal::kRedDark, "\u2715", 56);

  RectTransform* wallet =
      Node("Wallet", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -200}, {340, 90}, {0.5f, 1});
  AddImage(wallet, Rounded(45), pal::kCardInner);
  arrangement->Add(wallet, {top, top, top, {sideX, -200}, {340, 90}});
  Icon(wallet->transform(), "Coin", rt::Sprite::Coin(128), {0, 0.5f}, {46, 0}, {78, 78});
  RectTransform* amount = Node("Amount", wallet->transform(), {0, 0}, {1, 1}, {40, 0}, {-130, 0});
  rt::Text* total = Label(amount, "0", 50, Color::white(), TextAnchor::MiddleRight);
  // Without coin data no counter is attached and the wallet keeps its written 0.
  if (coins) {
    auto* counter = wallet->gameObject()->AddComponent<engine::TotalCoinsCountText>();
    counter->_textTotalCoins = total;
    counter->_coinsInfo = coins;
  }

  // The tabs, in the order the levels want them: the first skins, the first shapes, the rest.
  std::vector<std::shared_ptr<Store>> stores;
  auto& skins = container.m_SkinsStore.stores;
  auto& shapes = container.m_ShapeStore.stores;
  // Skins A, B and shapes X, Y give the order A, X, B, Y. A store's place in this list becomes its
  // index in the market's panel list, so changing the order changes which tab an index stands for.
  if (!skins.empty()) stores.push_back(skins.front());
  if (!shapes.empty()) stores.push_back(shapes.front());
  for (size_t i = 1; i < skins.size(); ++i) stores.push_back(skins[i]);
  for (size_t i = 1; i < shapes.size(); ++i) stores.push_back(shapes[i]);
  // The headers left to right: skins before shapes.
  std::vector<size_t> shown;
  // Holds indices into the list above, not stores. For A, X, B, Y it becomes 0, 2, 1, 3, so the
  // headers read A, B, X, Y while the panel indices stay as they were.
  for (size_t i = 0; i < stores.size(); ++i)
    if (stores[i]->type == engine::store::StoreType::Skin) shown.push_back(i);
  for (size_t i = 0; i < stores.size(); ++i)
    if (stores[i]->type != engine::store::StoreType::Skin) shown.push_back(i);

  RectTransform* tabsRow = Node("Tabs", card->transform(), {0.5f, 1}, {0.5f, 1}, {0, -350},
                                {kCard.x - 80, 110}, {0.5f, 0.5f});
  // In the wide card the wallet has left this column, so the row moves up from 350 to 245 below
  // the top. The headers keep the width worked out for the tall card and stay centred, being
  // placed from the row's middle.
  arrangement->Add(tabsRow,
                   {top, top, kCentre, {gridX, -245}, {kWideCard.x - kWideSide - 80, 110}});
  // Shares the 920 wide row among the tabs with gaps of 20, up to 300 each: four stores give (920
  // - 60) / 4 = 215, one gives 300. Subtracting from the unsigned count needs at least one store,
  // which the caller ensures by returning early when there are no skins.
  const float width = std::min(300.0f, (kCard.x - 80 - 20 * static_cast<float>(stores.size() - 1)) /
                                           std::max<float>(1, static_cast<float>(stores.size())));

  // The buttons under the grid.
  RectTransform* buttons = Node("Buttons", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 50},
                                {kCard.x - 80, 170}, {0.5f, 0});
  RectTransform* random =
      Place("RandomButton", buttons->transform(), {0, 0.5f}, {290, 0}, {560, 170});
  rt::Button* randomButton = MakeButton(random, pal::kOrange, pal::kOrangeDark, "", 0);
  rt::Transform* randomFace = random->transform()->Find("Face");
  RectTransform* randomLabel = Node("Label", randomFace, {0, 0.5f}, {1, 1}, {0, -4}, {-40, -10});
  Label(randomLabel, "BUY RANDOM", 48, Color::white());
  RectTransform* rewarded =
      Place("RewardedCoinsButton", buttons->transform(), {1, 0.5f}, {-175, 0}, {350, 170});
  rt::Button* rewardedButton = MakeButton(rewarded, pal::kGreen, pal::kGreenDark, "", 0);
  rt::Transform* rewardedFace = rewarded->transform()->Find("Face");
  RectTransform* play = Place("Play", rewardedFace, {0, 0.5f}, {62, 0}, {76, 76});
  AddImage(play, rt::Sprite::Circle(96), Color(1, 1, 1, 0.95f));
  Icon(play->transform(), "Arrow", rt::Sprite::Arrow(64), kCentre, {4, 0}, {38, 38},
       pal::kGreenDark);
  Icon(rewardedFace, "Coin", rt::Sprite::Coin(96), {0, 0.5f}, {140, 0}, {62, 62});
  RectTransform* rewardedAmount = Node("Amount", rewardedFace, {0, 0}, {1, 1}, {86, 0}, {-190, 0});
  rt::Text* rewardedText =
      Label(rewardedAmount, "+300", 52, Color::white(), TextAnchor::MiddleLeft);
  // Stacked in the wide card's left column: the purchase over the video.
  arrangement->Add(buttons, {bottom, bottom, bottom, {sideX, 50}, {kWideSide - 100, 360}});
  arrangement->Add(random, {top, top, kCentre, {0, -85}, {kWideSide - 100, 170}});
  arrangement->Add(rewarded, {bottom, bottom, kCentre, {0, 85}, {400, 170}});

  // Each tab is spread over several parents: the panel on its own object under the window, the
  // header in the row, the grid on the card and the price on the shared button. The panel's fields
  // are the only link between them, so each piece has to be assigned here.
  for (size_t order = 0; order < shown.size(); ++order) {
    const size_t index = shown[order];
    const std::shared_ptr<Store>& store = stores[index];
    GameObject* tabGo = GameObject::Create("Tab" + std::to_string(index), window->transform());
    auto* tab = tabGo->AddComponent<main::store::StoreViewPanel>();
    // Centres the row of headers. With four of width 215 the step is 235, so they stand at -352.5,
    // -117.5, 117.5 and 352.5, and the outer edges meet the row's ends at 460 either way.
    const float x =
        (static_cast<float>(order) - 0.5f * static_cast<float>(shown.size() - 1)) * (width + 20);
    Header header = BuildHeader(tabsRow->transform(), TitleOf(*store), x, width);
    tab->_onActivedHeader = header.open;
    tab->_onDeactivedHeader = header.closed;
    tab->_store = store;
    RectTransform* grid =
        Node("Grid" + std::to_string(index), card->transform(), {0.5f, 1}, {0.5f, 1}, {0, kGridTop},
             {4 * kTile.x + 3 * kTileGap, 2 * kTile.y + kTileGap}, {0.5f, 1});
    // The grids of all tabs lie on the same spot, so only the open tab's should be visible. The
    // rectangle is sized for two rows of four tiles; further rows would run below it towards the
    // hint.
    auto* layout = grid->gameObject()->AddComponent<rt::GridLayoutGroup>();
    layout->cellSize = kTile;
    layout->spacing = {kTileGap, kTileGap};
    layout->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = TextAnchor::UpperCenter;
    arrangement->Add(grid, {top,
                            top,
                            top,
                            {gridX, -340},
                            {4 * kWideTile.x + 3 * kTileGap, 2 * kWideTile.y + kTileGap}});
    arrangement->AddGrid(layout);
    tab->_contents = grid->transform();
    // Refers to the tile template by name, so the name must be registered before a tab makes its
    // tiles. BuildStoreScreens sees to that before coming here.
    tab->_productViewPrefab = rt::Prefab(kProductViewPrefab);
    // The price of this tab's random purchase, on the shared button.
    RectTransform* cost = Node("Cost" + std::to_string(index), randomFace, {0, 0}, {1, 0.5f},
                               {0, 8}, {-40, -6}, {0.5f, 0.5f});
    Icon(cost->transform(), "Coin", rt::Sprite::Coin(96), {0.5f, 0.5f}, {-70, 0}, {56, 56});
    RectTransform* costText =
        Node("Amount", cost->transform(), {0.5f, 0}, {0.5f, 1}, {-34, 0}, {220, 0}, {0, 0.5f});
    tab->_randomCost = Label(costText, "0", 50, pal::kGold, TextAnchor::MiddleLeft);
    tab->_buysContents = cost->gameObject();
    tab->_senserInfo = vibration;
    // Tabs are built in header order, so indices can arrive as 0, 2, 1, 3. At 2 the list grows to
    // three with slot 1 still empty, and the next pass fills it; taking the larger size keeps that
    // pass from cutting slot 2 off again.
    market->_storePanels.resize(std::max(market->_storePanels.size(), index + 1));
    market->_storePanels[index] = tab;
  }

  RectTransform* hint = Node("Hint", card->transform(), {0.5f, 0}, {0.5f, 0}, {0, 250},
                             {kCard.x - 80, 90}, {0.5f, 0});
  Label(hint, "Tap one you own to use it", 38, pal::kMuted, TextAnchor::MiddleCenter, false);
  // In the wide card the stacked buttons end at 50 + 360 = 410 from the bottom, so the hint starts
  // at 430 and reaches 520.
  arrangement->Add(hint, {bottom, bottom, bottom, {sideX, 430}, {kWideSide - 80, 90}});

  // The wide card's picture of the product in use, between the wallet and the hint.
  RectTransform* preview =
      Node("Preview", card->transform(), top, top, {sideX, -320}, {kWideSide - 100, 640}, top);
  AddImage(preview, Rounded(48), pal::kCardInner);
  RectTransform* glow = Node("Glow", preview->transform(), {0, 0.4f}, {1, 1}, {0, -12}, {-24, -24});
  AddImage(glow, Rounded(40), Color(1, 1, 1, 0.05f));
  arrangement->picture = AddImage(Fill("Picture", preview->transform(), 40),
                                  rt::Sprite::Solid(Color::clear()), Color::white());
  arrangement->picture->SetPreserveAspect(true);
  // Built straight into its wide place and never added as a part, because the tall card has no
  // room for it; the arrangement just turns it on and off. It ends 960 below the top, which is 540
  // from the bottom and 20 above the wide hint.
  preview->gameObject()->SetActive(false);
  arrangement->preview = preview->gameObject();

  // Over everything while a random purchase runs.
  RectTransform* blocker = Fill("BlackAll", window->transform());
  // Fully transparent, so the screen looks the same while it is active. It is created after the
  // card and the tabs to be the window's last child.
  AddImage(blocker, rt::Sprite::Solid(), Color(0, 0, 0, 0), true);
  blocker->gameObject()->SetActive(false);

  // Only the window is switched off. The layer above it, with the market panel and the
  // arrangement, stays active.
  window->gameObject()->SetActive(false);
  market->_myPanel = window->gameObject();
  market->_coinsData = std::move(coins);
  market->_blackAllPanel = blocker->gameObject();
  market->_exitButton = exitButton;
  market->_randomButton = randomButton;
  market->_rewardedCoinsButton = rewardedButton;
  market->_textRewardedCoins = rewardedText;
  return market;
}

// The button on the normal view: the player's current skin in a round frame.
void BuildHeadButton(main::store::MarketViewPanel* market, rt::Transform* contents,
                     StoreContainer& container) {
  RectTransform* head = Place("StoreButton", contents, {0, 0.5f}, {115, -270}, {150, 150});
  market->_headButton = RoundButton(head, pal::kGreen, pal::kGreenDark, "", 0);
  rt::SpritePtr picture;
  // Looking up the current skin may throw. The button is still wanted then, so the error is
  // dropped and the picture stays null, as it also does when the product is of another class. The
  // sprite is there to be read because the icons were drawn before this call.
  try {
    if (auto* p = dynamic_cast<engine::store::ProductSO*>(
            container.GetCurrentProduct(engine::store::StoreType::Skin)))
      picture = p->_sprite;
  } catch (const std::exception&) {
  }
  auto* shown = head->gameObject()->AddComponent<main::store::SkinButtonPicture>();
  shown->_picture =
      Icon(head->transform()->Find("Face"), "Skin", picture, kCentre, {0, 14}, {96, 118});
  shown->Show(picture);
  RectTransform* label = Place("Label", head->transform(), {0.5f, 0}, {0, 34}, {150, 44});
  Label(label, "SKINS", 34, Color::white());
  RectTransform* badge = Place("Attention", head->transform(), {1, 1}, {-10, -10}, {54, 54});
  AddImage(badge, rt::Sprite::Circle(64), pal::kRed);
  Label(badge, "!", 38, Color::white(), TextAnchor::MiddleCenter, false);
  badge->gameObject()->SetActive(false);
  market->_attention = badge->gameObject();
}

// Builds the widget with everything that marks a won skin held back. The level and game data are
// not set here; the caller adds them afterwards.
main::store::NextSkin* BuildNextSkin(main::ui::PanelWin* win, std::shared_ptr<Store> store,
                                     std::shared_ptr<engine::SenserInfo> vibration) {
  RectTransform* root = Place("NextSkin", win->transform(), kCentre, {0, -252}, {880, 172});
  auto* widget = root->gameObject()->AddComponent<main::store::NextSkin>();
  Card(root, pal::kCard, pal::kCardEdge, 50, 6);

  RectTransform* ring = Place("Well", root->transform(), {0, 0.5f}, {104, 0}, {150, 150});
  AddImage(ring, rt::Sprite::Circle(192), pal::kCardInner);
  // A burst behind the picture once the skin is won.
  RectTransform* burst = Fill("Burst", ring->transform(), -22);
  rt::Image* burstImage = AddImage(burst, rt::Sprite::Star(256, 12), pal::kGold);
  burstImage->SetEnabled(false);
  RectTransform* well = Place("Picture", ring->transform(), kCentre, {0, 14}, {150, 190});
  RectTransform* back = Fill("Back", well->transform());
  // The darkened back and the front picture fill the same well and both keep their aspect, so with
  // the same sprite they coincide. The front one is filled vertically and covers the dark one bit
  // by bit as progress grows.
  widget->_backNextSkin =
      AddImage(back, rt::Sprite::Solid(Color::clear()), Color(0.32f, 0.39f, 0.62f, 0.9f));
  widget->_backNextSkin->SetPreserveAspect(true);
  RectTransform* front = Fill("Icon", well->transform());
  widget->_nextSkin = AddImage(front, rt::Sprite::Solid(Color::clear()), Color::white());
  widget->_nextSkin->SetPreserveAspect(true);
  widget->_nextSkin->SetType(rt::Image::Type::Filled);
  widget->_nextSkin->SetFillMethod(rt::Image::FillMethod::Vertical);
  widget->_nextSkin->SetFillOrigin(0);

  RectTransform* caption =
      Node("Caption", root->transform(), {0, 0.5f}, {1, 1}, {100, -4}, {-240, -14});
  caption->SetPivot({0.5f, 0.5f});
  Label(caption, "NEXT SKIN", 40, pal::kMuted, TextAnchor::MiddleLeft, false);
  // Shares the caption's rectangle exactly, so the two lines must not be shown together.
  RectTransform* won = Node("Won", root->transform(), {0, 0.5f}, {1, 1}, {100, -4}, {-240, -14});
  rt::Text* wonText = Label(won, "NEW SKIN UNLOCKED!", 42, pal::kGold, TextAnchor::MiddleLeft);

  RectTransform* bar = Node("Bar", root->transform(), {0, 0}, {1, 0.5f}, {100, 6}, {-250, -26});
  AddImage(bar, Rounded(26), pal::kCardInner);
  RectTransform* fill = Fill("Fill", bar->transform(), 5);
  widget->_progressToNextSkin = AddImage(fill, Rounded(22), pal::kGold);
  widget->_progressToNextSkin->SetType(rt::Image::Type::Filled);
  widget->_progressToNextSkin->SetFillMethod(rt::Image::FillMethod::Horizontal);
  widget->_progressToNextSkin->SetFillOrigin(0);
  // Starts empty to agree with the 0% written on the bar.
  widget->_progressToNextSkin->SetFillAmount(0);
  widget->_valueToNextSkin = Label(Fill("Value", bar->transform()), "0%", 36, Color::white());

  // The "won" line and the burst wait for a full bar; the caption gives way to them.
  std::vector<rt::Ref<rt::Component>> onFull = {burstImage, wonText};
  // A label's shadow is a separate text under the same node. It has to be held back with the main
  // text, or a copy of the won line would show through the caption from the start.
  if (rt::Transform* shadow = won->transform()->Find("Shadow"))
    if (auto* t = shadow->GetComponent<rt::Text>()) onFull.emplace_back(t);
  // The components are disabled, not their objects, so the widget must enable these same
  // components again to show them.
  for (auto& c : onFull) c->SetEnabled(false);
  if (rt::Transform* t = caption->transform()->Find("Text"))
    if (auto* text = t->GetComponent<rt::Text>()) widget->_hideOnReceive.emplace_back(text);

  widget->_store = store;
  widget->_onReceiveSkin = std::move(onFull);
  widget->_vibrateSenser = std::move(vibration);
  widget->_speedMove = 2;
  return widget;
}

}  // namespace

// Ties the name used by each tab's prefab handle to the function that builds a tile.
void RegisterProductViewPrefab() { rt::Prefabs::Register(kProductViewPrefab, BuildTile); }

// The normal view, the win screen and the manager may each be null, and then only their part is
// left out. The result has a null market when the store data is missing or has no skins, and a
// null widget when there is no win screen or no next-skin store, so callers must check both.
StoreUi BuildStoreScreens(rt::Transform* canvas, main::ui::ZoomOutPanel* normal,
                          main::ui::PanelWin* win, main::ui::MainCanvasManager* manager) {
  StoreUi ui;
  std::shared_ptr<StoreContainer> container;
  try {
    // Get throws when the container cannot be had, and nothing has been built by then. The
    // optional assets below use TryGet instead, whose null result is passed on and tested where it
    // matters.
    container = AssetDatabase::Get<StoreContainer>(assets::kStoreContainer);
  } catch (const std::exception&) {
    return ui;  // the scene's injector has said why
  }
  if (container->m_SkinsStore.stores.empty()) return ui;
  // Skips the registration when the name is already known, so building the screens again does not
  // register the tile twice.
  if (!rt::Prefabs::Has(kProductViewPrefab)) RegisterProductViewPrefab();
  auto coins = data::AssetDatabase::TryGet<engine::CoinsData>(assets::kCoinsData, "Store");
  auto vibration = data::AssetDatabase::TryGet<engine::SenserInfo>(assets::kVibrationInfo, "Store");
  auto levels = data::AssetDatabase::TryGet<main::level::LevelsData>(assets::kLevelsData, "Store");
  // Must come before the head button, which takes the current skin's sprite as it finds it.
  // Products that already have a sprite are passed over, so a repeated call draws nothing twice.
  DrawProductIcons(*container);

  ui.market = BuildMarket(canvas, *container, coins, vibration);
  if (normal && normal->_contents) {
    BuildHeadButton(ui.market, normal->_contents, *container);
    normal->_hidingGameObjectsOnShoot.push_back({false, ui.market->_headButton->gameObject()});
  }
  if (manager) manager->_marketPanel = core::LiveHandle<main::ui::IMarketViewPanel>(ui.market);

  if (win) {
    auto store = data::AssetDatabase::TryGet<Store>(assets::kNextSkinStore, "Store");
    if (store) {
      ui.nextSkin = BuildNextSkin(win, store, vibration);
      ui.nextSkin->_levelData = levels;
      // The game data is reached through the levels, so without them the widget gets neither.
      ui.nextSkin->_gameData = levels ? levels->_gameData : nullptr;
      win->_nextSkin = core::LiveHandle<main::ui::INextSkinProgress>(ui.nextSkin);
    }
  }
  return ui;
}

}  // namespace ragshot::content::ui
