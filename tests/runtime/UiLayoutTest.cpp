/*
 * Places children through layout groups and compares the resulting rectangles with positions
 * worked out by hand. Each test builds a container and children, sets the group's fields, runs a
 * rebuild and reads the rectangles back through CanvasRect. Forcing the rebuild gives results at
 * once without stepping the world; one test steps instead, to see that a change in the children
 * triggers the layout by itself.
 */
#include "UiFixture.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Text.h"

namespace ragshot::test {
namespace {

using rt::Vector2;

class UiLayoutTest : public UiFixture {
 protected:
  // Bottom-left corner and size of a rectangle in canvas units from the canvas's bottom-left.
  static rt::Rect CanvasRect(rt::RectTransform* r) {
    // Corner 0 is the bottom left and corner 2 the top right, in pixels. Doubling turns them into
    // canvas units, which holds only at the fixture's 540x960 screen, where the scale is 0.5.
    auto c = r->GetWorldCorners();
    return {c[0].x * 2, c[0].y * 2, (c[2].x - c[0].x) * 2, (c[2].y - c[0].y) * 2};
  }
  // All children start on the same spot, so any spread seen later is the group's work. `size`
  // survives only on an axis whose size the group does not control.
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
  // Left, right, top, bottom, as the expected values below show.
  g->padding = {10, 20, 30, 0};
  g->spacing = 5;
  // The children keep their own height of 100, which makes each step down 100 + 5 = 105 units.
  g->childControlHeight = false;
  g->childForceExpandHeight = false;
  auto kids = Children(panel, 3, {50, 100});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
  for (int i = 0; i < 3; ++i) {
    rt::Rect r = CanvasRect(kids[static_cast<size_t>(i)]);
    SCOPED_TRACE(i);
    EXPECT_NEAR(r.x, 110, 1e-2f);
    EXPECT_NEAR(r.width, 370, 1e-2f);  // width controlled and expanded: 400 - 10 - 20
    // The tops come out at 1770, 1665 and 1560.
    EXPECT_NEAR(r.yMax(), 1800 - 30 - i * 105, 1e-2f);
    EXPECT_NEAR(r.height, 100, 1e-2f);
  }
  // Axis 1 is vertical: 30 of top padding, three children and two gaps make 340, whatever the
  // panel's actual height of 1000.
  EXPECT_NEAR(g->PreferredSize(1), 30 + 3 * 100 + 2 * 5, 1e-3f);

  // Inactive children are left out; the others close up.
  kids[1]->gameObject()->SetActive(false);
  // No forced rebuild here: deactivating a child has to be enough for the next step to lay out
  // again. The third child moves up from 1560 to 1665.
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
  // The first child ends at 490, and the gap of 20 follows.
  EXPECT_NEAR(CanvasRect(kids[1]).x, 510, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[0]).height, 200, 1e-2f);

  // Without control or expansion, sizes stay and the block is centred.
  g->childControlWidth = g->childControlHeight = false;
  g->childForceExpandWidth = g->childForceExpandHeight = false;
  g->childAlignment = rt::TextAnchor::MiddleCenter;
  // The first rebuild overwrote the children's sizes, so they are set back before the group stops
  // controlling them.
  kids[0]->SetSizeDelta({100, 100});
  kids[1]->SetSizeDelta({100, 100});
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(row);
  // The block is 100 + 20 + 100 = 220 wide, so it starts 110 left of the row's centre at 500. The
  // row spans y 400 to 600, which leaves 50 below a child of height 100.
  EXPECT_NEAR(CanvasRect(kids[0]).x, 500 - 110, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[1]).x, 500 + 10, 1e-2f);
  EXPECT_NEAR(CanvasRect(kids[1]).y, 400 + 50, 1e-2f);
}

TEST_F(UiLayoutTest, GridFillsRowsAndFitterSizesToContent) {
  auto* grid = Rect("grid", {0, 1}, {0, 1}, {0, 0}, {700, 100});
  // With the pivot at the top, a new height moves only the bottom edge, so the expected positions
  // hold after the fitter has resized the grid.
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
  // Five cells in three columns need two rows, 320 high; the fitter replaces the height of 100
  // given above.
  EXPECT_NEAR(CanvasRect(grid).height, 150 * 2 + 20, 1e-2f);
  rt::Rect fifth = CanvasRect(kids[4]);
  // Index 4 is the second column of the second row: x = 200 + 10, and its top is 150 + 20 below
  // the grid's.
  EXPECT_NEAR(fifth.x, 210, 1e-2f);
  EXPECT_NEAR(fifth.yMax(), 1920 - 170, 1e-2f);
  EXPECT_NEAR(fifth.width, 200, 1e-2f);

  // Flexible: as many columns as fit the width.
  g->constraint = rt::GridLayoutGroup::Constraint::Flexible;
  // Two columns take 200 + 10 + 200 = 410 of the 420 units; a third would need 620.
  grid->SetSizeDelta({420, 100});
  fit->verticalFit = rt::ContentSizeFitter::FitMode::Unconstrained;
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(grid);
  EXPECT_NEAR(CanvasRect(kids[2]).x, 0, 1e-2f);  // two per row
  EXPECT_NEAR(CanvasRect(kids[2]).yMax(), 1920 - 170, 1e-2f);
}

TEST_F(UiLayoutTest, LayoutElementsAndTextsGiveGroupsTheirSizes) {
  auto* col = Rect("col", {0, 0}, {0, 0}, {500, 500}, {600, 1000});
  auto* g = col->gameObject()->AddComponent<rt::VerticalLayoutGroup>();
  // With expansion on, the spare part of the 1000 units would be shared out and the heights would
  // no longer be the preferred ones.
  g->childForceExpandHeight = false;
  // Zero-sized, so any height they end up with comes from the components added below.
  auto kids = Children(col, 2, {0, 0});
  auto* le = kids[0]->gameObject()->AddComponent<rt::LayoutElement>();
  le->preferredHeight = 123;
  auto* text = kids[1]->gameObject()->AddComponent<rt::Text>();
  text->SetText("Hi");
  text->SetFontSize(40);
  rt::LayoutRebuilder::ForceRebuildLayoutImmediate(col);
  EXPECT_NEAR(CanvasRect(kids[0]).height, 123, 1e-2f);
  // "Hi" fits on one line, so its preferred height is a single line at size 40.
  EXPECT_NEAR(CanvasRect(kids[1]).height, text->font()->lineHeight(40), 1e-2f);
}

}  // namespace
}  // namespace ragshot::test
