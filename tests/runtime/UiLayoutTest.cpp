/*
 * Checks where layout groups, size fitters and layout elements put rectangles, and when a canvas
 * lays them out again. The first tests build small groups, force a rebuild and compare the results
 * with positions worked out by hand in canvas units. The later ones build one larger scene, change
 * a single thing, step the world and compare the corners with those of a forced full rebuild, so a
 * change that the per-frame layout misses shows up as a difference. The last test counts layout
 * passes to show that a canvas with no relevant changes costs none.
 */
#include <functional>

#include "UiFixture.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

class UiLayoutTest : public UiFixture {
 protected:
  // Bottom-left corner and size of a rectangle in canvas units from the canvas's bottom-left.
  static rt::Rect CanvasRect(rt::RectTransform* r) {
    // World corners are in screen pixels, and at 540x960 one canvas unit is half a pixel, hence
    // the factor 2. Corner 0 is bottom-left and corner 2 top-right. The conversion is wrong at
    // another screen size.
    auto c = r->GetWorldCorners();
    return {c[0].x * 2, c[0].y * 2, (c[2].x - c[0].x) * 2, (c[2].y - c[0].y) * 2};
  }
  // The children all start at the parent's centre, so wherever they end up is the work of the
  // group under test.
  std::vector<rt::RectTransform*> Children(rt::RectTransform* parent, int n, Vector2 size) {
    std::vector<rt::RectTransform*> out;
    for (int i = 0; i < n; ++i)
      out.push_back(Rect("c" + std::to_string(i), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, size,
                         parent->transform()));
    return out;
  }
};

TEST_F(UiLayoutTest, VerticalGroupStacksChildrenFromTheTopWithPaddingAndSpacing) {
  // A 400x1000 panel whose top-left corner is at (100, 1800) in canvas units.
  auto* panel = Rect("panel", {0, 0}, {0, 0}, {300, 1300}, {400, 1000});
  auto* g = panel->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  // The order is left, right, top, bottom, as the expected edges below show: 10 in from the left,
  // 20 from the right, 30 from the top.
  g->padding = {10, 20, 30, 0};
  g->spacing = 5;
  g->childControlHeight = false;
  g->childForceExpandHeight = false;
  auto kids = Children(panel, 3, {50, 100});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  // Each child takes 100 units and a gap of 5, so the top edges fall at 1770, 1665 and 1560.
  for (int i = 0; i < 3; ++i) {
    rt::Rect r = CanvasRect(kids[static_cast<size_t>(i)]);
    SCOPED_TRACE(i);
    EXPECT_NEAR(r.x, 110, 1e-2f);
    EXPECT_NEAR(r.width, 370, 1e-2f);  // width controlled and expanded: 400 - 10 - 20
    EXPECT_NEAR(r.yMax(), 1800 - 30 - i * 105, 1e-2f);
    EXPECT_NEAR(r.height, 100, 1e-2f);
  }
  // Axis 1 is the vertical one; the sum is 340.
  EXPECT_NEAR(g->PreferredSize(1), 30 + 3 * 100 + 2 * 5, 1e-3f);

  // Inactive children are left out; the others close up.
  kids[1]->gameObject()->SetActive(false);
  // No rebuild is forced here: an ordinary frame must notice the deactivation. The third child
  // moves up from 1560 to the second place at 1665.
  w.Step();
  EXPECT_NEAR(CanvasRect(kids[2]).yMax(), 1800 - 30 - 105, 1e-2f);
}

TEST_F(UiLayoutTest, HorizontalGroupExpandsOrAlignsChildren) {
  auto* row = Rect("row", {0, 0}, {0, 0}, {500, 500}, {1000, 200});  // x 0..1000
  auto* g = row->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
  g->spacing = 20;
  auto kids = Children(row, 2, {100, 100});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // Preferred width 0 each: both share the 980 units left after spacing.
  EXPECT_NEAR(CanvasRect(kids[0]).width, 490, 1e-2f);
  // The first child ends at 490 and the gap of 20 follows. In height, each child is stretched to
  // the row's 200.
  EXPECT_NEAR(CanvasRect(kids[1]).x, 510, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[0]).height, 200, 1e-2f);

  // Without control or expansion, sizes stay and the block is centred.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->childAlignment = rt::TextAnchor::MiddleCenter;
  // The first rebuild stretched the children to 490x200, and a group without control keeps
  // whatever size it finds, so they are set back to 100x100.
  kids[0]->SetSizeDelta({100, 100});
  kids[1]->SetSizeDelta({100, 100});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // The block is 100 + 20 + 100 = 220 wide around the row's centre at 500, so it starts at 390 and
  // the second child at 510. The row's bottom is at 400, and half of the spare 100 units of height
  // lies below the children.
  EXPECT_NEAR(CanvasRect(kids[0]).x, 500 - 110, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[1]).x, 500 + 10, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[1]).y, 400 + 50, 1e-2f);
}

TEST_F(UiLayoutTest, GridFillsRowsAndFitterSizesToContent) {
  auto* grid = Rect("grid", {0, 1}, {0, 1}, {0, 0}, {700, 100});
  grid->SetPivot({0, 1});  // top-left at the canvas's top-left (0, 1920)
  auto* g = grid->gameObject()->AddComponent<rt::GridLayoutGroup>();
  g->cellSize = {200, 150};
  g->spacing = {10, 20};
  g->constraint = rt::GridLayoutGroup::Constraint::FixedColumnCount;
  g->constraintCount = 3;
  auto* fit = grid->gameObject()->AddComponent<rt::ContentSizeFitter>();
  fit->verticalFit = rt::ContentSizeFitter::FitMode::PreferredSize;
  auto kids = Children(grid, 5, {10, 10});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  // Five children in three columns need two rows, so the fitter replaces the height of 100 with
  // 320.
  EXPECT_NEAR(CanvasRect(grid).height, 150 * 2 + 20, 1e-2f);
  // Index 4 is the second column of the second row: one cell and gap across, 200 + 10, and one
  // cell and gap down, 150 + 20. Its own size of 10x10 gives way to the cell size.
  rt::Rect fifth = CanvasRect(kids[4]);
  EXPECT_NEAR(fifth.x, 210, 1e-2f);
  EXPECT_NEAR(fifth.yMax(), 1920 - 170, 1e-2f);
  EXPECT_NEAR(fifth.width, 200, 1e-2f);

  // Flexible: as many columns as fit the width.
  g->constraint = rt::GridLayoutGroup::Constraint::Flexible;
  // Two columns take 410 units and three would take 620, so only two fit in 420 and the third
  // child opens the second row.
  grid->SetSizeDelta({420, 100});
  fit->verticalFit = rt::ContentSizeFitter::FitMode::Unconstrained;
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_NEAR(CanvasRect(kids[2]).x, 0, 1e-2f);  // two per row
  EXPECT_NEAR(CanvasRect(kids[2]).yMax(), 1920 - 170, 1e-2f);
}

TEST_F(UiLayoutTest, LayoutElementsAndTextsGiveGroupsTheirSizes) {
  auto* col = Rect("col", {0, 0}, {0, 0}, {500, 500}, {600, 1000});
  auto* g = col->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  // With expansion on, the free part of the 1000 units would be shared out and hide the preferred
  // heights checked below.
  g->childForceExpandHeight = false;
  auto kids = Children(col, 2, {0, 0});
  auto* le = kids[0]->gameObject()->AddComponent<rt::LayoutElement>();
  le->preferredHeight = 123;
  auto* text = kids[1]->gameObject()->AddComponent<rt::Text>();
  text->SetText("Hi");
  text->SetFontSize(40);
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(col);
  EXPECT_NEAR(CanvasRect(kids[0]).height, 123, 1e-2f);
  // The text has no layout element, so its own single line of "Hi" supplies the height.
  EXPECT_NEAR(CanvasRect(kids[1]).height, text->font()->lineHeight(40), 1e-2f);
}

// A column sized to its content (a wrapping text, two fixed rows, a row of boxes it does not
// size) beside a second group, under a holder that stretches with the canvas.
constexpr const char* kTwoLines = "one two three four five six seven eight nine ten eleven twelve";

// Plain pointers into the built scene, owned by the world; they are no longer valid once the
// holder has been destroyed.
struct LayoutScene {
  rt::RectTransform* holder = nullptr;
  rt::RectTransform* column = nullptr;
  rt::VerticalLayoutGroup* columnGroup = nullptr;
  rt::ContentSizeFitter* fitter = nullptr;
  rt::Text* text = nullptr;
  rt::LayoutElement* tall = nullptr;
  rt::RectTransform* spare = nullptr;  // starts inactive; nothing on it but its rectangle
  rt::RectTransform* row = nullptr;
  rt::HorizontalLayoutGroup* rowGroup = nullptr;
  std::vector<rt::RectTransform*> boxes;
  rt::Image* icon = nullptr;  // sized by its sprite in the column
  rt::RectTransform* side = nullptr;
};

// One change to a freshly built and settled scene, with what the snapshots around it should show.
struct StaleCase {
  const char* name;
  std::function<void(LayoutScene&)> change;
  bool movesLayout = true;  // false: the layout puts things back where they were
  int frames = 1;           // 2 for a change carried out at the end of the frame
};

class UiLayoutStaleTest : public UiLayoutTest {
 protected:
  LayoutScene Build() {
    LayoutScene s;
    s.holder = Rect("holder", {0, 0}, {1, 1}, {0, 0}, {-100, -100});
    s.column = Rect("column", {0, 1}, {1, 1}, {0, -20}, {-200, 0}, s.holder->transform());
    // With the pivot on the top edge, the column grows downwards when the fitter changes its
    // height, and its top stays in place.
    s.column->SetPivot({0.5f, 1});
    s.columnGroup = s.column->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
    s.columnGroup->childForceExpandHeight = false;
    s.columnGroup->spacing = 10;
    s.fitter = s.column->gameObject()->AddComponent<rt::ContentSizeFitter>();
    s.fitter->verticalFit = rt::ContentSizeFitter::FitMode::PreferredSize;
    // The children have no size of their own, so their final sizes come from the column and from
    // the components added next.
    auto kids = Children(s.column, 3, {0, 0});
    s.text = kids[0]->gameObject()->AddComponent<rt::Text>();
    s.text->SetFontSize(40);
    s.text->SetText(kTwoLines);
    s.tall = kids[1]->gameObject()->AddComponent<rt::LayoutElement>();
    s.tall->preferredHeight = 120;
    kids[2]->gameObject()->AddComponent<rt::LayoutElement>()->preferredHeight = 60;
    s.spare = Rect("spare", {0, 0}, {0, 0}, {0, 0}, {0, 0}, s.column->transform());
    s.spare->gameObject()->SetActive(false);
    s.row = Rect("row", {0, 0}, {1, 0}, {0, 200}, {0, 150}, s.holder->transform());
    s.rowGroup = s.row->gameObject()->AddComponent<rt::HorizontalLayoutGroup>();
    // The boxes keep their own widths, which makes a box's width an input of the row's layout:
    // resizing one must move the others.
    s.rowGroup->childControlWidth = false;
    s.rowGroup->childForceExpandWidth = false;
    s.rowGroup->spacing = 20;
    s.rowGroup->childAlignment = rt::TextAnchor::UpperCenter;
    s.boxes = Children(s.row, 3, {100, 100});
    s.icon = Box("icon", {0, 0}, {10, 10}, s.column->transform());
    // Takes away the 10x10 given by Box, so that the size seen later is the one the column gives
    // it.
    s.icon->rectTransform()->SetSizeDelta({0, 0});
    s.side = Rect("side", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}, s.holder->transform());
    s.side->gameObject()->AddComponent<rt::GridLayoutGroup>()->cellSize = {100, 100};
    Children(s.side, 4, {10, 10});
    return s;
  }
  // Every active rectangle under the canvas, corners in screen pixels.
  std::vector<float> Snapshot() {
    // Two numbers for each corner in tree order, so snapshots of an unchanged tree line up entry
    // by entry.
    std::vector<float> out;
    std::function<void(rt::Transform*)> visit = [&](rt::Transform* t) {
      // Returning here skips the whole subtree, since nothing under an inactive object is active
      // in the hierarchy.
      if (!t->gameObject()->activeInHierarchy()) return;
      if (auto* r = t->gameObject()->GetComponent<rt::RectTransform>())
        for (const rt::Vector3& c : r->GetWorldCorners()) out.insert(out.end(), {c.x, c.y});
      for (rt::Transform* child : t->children()) visit(child);
    };
    visit(canvas->transform());
    return out;
  }
  static bool Same(const std::vector<float>& a, const std::vector<float>& b) {
    // A different number of active rectangles counts as a change in itself, as when a child is
    // added, deactivated or destroyed.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (std::fabs(a[i] - b[i]) > 1e-3f) return false;
    return true;
  }
};

// Each change is one a layout reads; one frame later the layout must be what a full pass from
// scratch gives (nothing stale), and must have moved (the case exercises something).
TEST_F(UiLayoutStaleTest, EveryChangeALayoutReadsIsLaidOutByTheNextFrame) {
  const StaleCase cases[] = {
      {"text grows into more lines",
       [](LayoutScene& s) { s.text->SetText(std::string(kTwoLines) + " " + kTwoLines); }},
      {"font size", [](LayoutScene& s) { s.text->SetFontSize(60); }},
      {"text stops wrapping",
       [](LayoutScene& s) { s.text->SetHorizontalOverflow(rt::Text::HorizontalWrap::Overflow); }},
      {"child deactivated", [](LayoutScene& s) { s.tall->gameObject()->SetActive(false); }},
      {"child activated", [](LayoutScene& s) { s.spare->gameObject()->SetActive(true); }},
      {"child added",
       [](LayoutScene& s) {
         auto* go = rt::GameObject::Create("added", s.column->transform());
         go->AddComponent<rt::RectTransform>();
         go->AddComponent<rt::LayoutElement>()->preferredHeight = 90;
       }},
      {"child destroyed", [](LayoutScene& s) { rt::Destroy(s.tall->gameObject()); }, true, 2},
      {"child moved to another group",
       [](LayoutScene& s) { s.tall->transform()->SetParent(s.row->transform(), false); }},
      {"group moved to a wider parent",
       [this](LayoutScene& s) { s.row->transform()->SetParent(canvas->transform(), false); }},
      {"children reordered", [](LayoutScene& s) { s.text->transform()->SetAsLastSibling(); }},
      {"group field written", [](LayoutScene& s) { s.columnGroup->spacing = 40; }},
      {"group alignment written",
       [](LayoutScene& s) { s.rowGroup->childAlignment = rt::TextAnchor::UpperRight; }},
      {"grid cell written",
       [](LayoutScene& s) {
         s.side->gameObject()->GetComponent<rt::GridLayoutGroup>()->cellSize = {140, 60};
       }},
      {"group disabled, then child resized elsewhere",
       [](LayoutScene& s) {
         s.rowGroup->SetEnabled(false);
         s.rowGroup->SetEnabled(true);
         // Switching the group off and on would leave the boxes where they were. The padding makes
         // the move visible: centred boxes shift by half of it, 15 units.
         s.rowGroup->padding.left = 30;
       }},
      {"layout element written", [](LayoutScene& s) { s.tall->preferredHeight = 300; }},
      {"layout element ignored", [](LayoutScene& s) { s.tall->ignoreLayout = true; }},
      {"layout element added",
       [](LayoutScene& s) {
         // The element joins the text on the same object, so the column now has two sources for
         // one child's height.
         s.text->gameObject()->AddComponent<rt::LayoutElement>()->minHeight = 250;
       }},
      {"fitter mode written",
       [](LayoutScene& s) {
         s.fitter->verticalFit = rt::ContentSizeFitter::FitMode::Unconstrained;
         // Once the fitter lets go of the height, it can be set by hand. The width offset stays at
         // -200, so only the height changes.
         s.column->SetSizeDelta({-200, 900});
       }},
      {"uncontrolled child resized",
       [](LayoutScene& s) {
         // The centred block grows from 340 to 490 units, so its left edge moves 75 units to the
         // left and the other two boxes 75 to the right.
         s.boxes[0]->SetSizeDelta({250, 100});
       }},
      {"sprite with another size",
       [](LayoutScene& s) { s.icon->SetSprite(rt::Sprite::Circle(64)); }},
      {"parent resized",
       [](LayoutScene& s) {
         // The holder shrinks from 980 to 780 units and the column with it from 780 to 580, so the
         // text has to be wrapped and measured again.
         s.holder->SetSizeDelta({-300, -100});
       }},
      {"parent re-anchored",
       [](LayoutScene& s) {
         s.holder->SetAnchors({0.2f, 0}, {1, 1});
       }},
      {"screen resized", [](LayoutScene&) { rt::Input::SetScreenSize(960, 540); }},
      {"canvas reference resolution",
       [this](LayoutScene&) {
         // With the width matched, the scale goes from 540 / 1080 = 0.5 to 540 / 720 = 0.75 pixels
         // per unit.
         canvas->SetReferenceResolution({720, 1280});
       }},
      {"group child moved by a script",
       [](LayoutScene& s) {
         // Both rectangles are placed by a group, which must put them back, so the snapshots
         // before and after have to be equal.
         s.boxes[1]->transform()->SetLocalPosition({5, 5, 0});
         s.tall->GetComponent<rt::RectTransform>()->SetAnchoredPosition({40, 40});
       },
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Some cases change the screen size or the reference resolution, so both are restored before
    // the next scene is built.
    rt::Input::SetScreenSize(540, 960);
    canvas->SetReferenceResolution({1080, 1920});
    LayoutScene s = Build();
    // The new scene has to settle first; otherwise its initial layout would be taken for an effect
    // of the change.
    w.Step(2);
    std::vector<float> before = Snapshot();
    c.change(s);
    w.Step(c.frames);
    std::vector<float> after = Snapshot();
    // Guards against an empty case: a change that moves nothing would pass the comparison below
    // without proving anything.
    EXPECT_EQ(!Same(before, after), c.movesLayout);
    rt::LayoutRebuilder::ForceRebuildLayoutImmediate(canvas->GetComponent<rt::RectTransform>());
    // The forced rebuild starts from the canvas and must change nothing; a difference means the
    // frame left something out of date.
    EXPECT_TRUE(Same(after, Snapshot()));
    rt::Destroy(s.holder->gameObject());
    // Destroy is carried out during a step, so the holder is gone only after this one.
    w.Step();
  }
}

TEST_F(UiLayoutStaleTest, AStillCanvasIsNotLaidOutAgain) {
  LayoutScene s = Build();
  w.Step(2);
  // Counted from here, after the initial layout, so that only later passes are compared.
  uint64_t passes = canvas->layoutPasses();
  // Moving, scaling and turning a rectangle that no group places reads nothing a layout uses.
  s.side->transform()->SetLocalScale({1.2f, 1.2f, 1});
  s.side->SetAnchoredPosition({30, 0});
  s.text->SetText(kTwoLines);  // the same text
  w.Step(5);
  EXPECT_EQ(canvas->layoutPasses(), passes);
  // A change is laid out, and then the canvas is still again.
  s.text->SetText("one");
  w.Step(5);
  EXPECT_GT(canvas->layoutPasses(), passes);
  // A canvas laid out in every one of the five frames would add at least five passes, so the bound
  // of 3 shows that it came to rest.
  EXPECT_LE(canvas->layoutPasses(), passes + 3);
}

}  // namespace
}  // namespace ragshot::test
