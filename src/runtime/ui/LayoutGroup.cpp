/*
 * Sizes and places UI children. ForceRebuildLayoutImmediate walks from a rectangle downwards: a
 * fitter sets the rectangle's own size, a group then divides that size among its children, and the
 * walk repeats in each child. Size questions travel the other way, as the LayoutRebuilder getters
 * ask an element, a group or a graphic, and a group measures its children through those same
 * getters. Each component can also flatten its fields into a LayoutSettings list of numbers, and
 * enabling or disabling one marks the layout dirty.
 */
#include "runtime/ui/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "runtime/scene/GameObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {

using Edge = RectTransform::Edge;

// Picks the children a group arranges, in hierarchy order. Measuring and placing both use this
// list, so they agree on who takes part. A disabled LayoutElement has no say, so its ignoreLayout
// does not exclude the child.
std::vector<RectTransform*> LayoutChildren(RectTransform* self) {
  std::vector<RectTransform*> out;
  for (Transform* t : self->transform()->children()) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy()) continue;
    RectTransform* rt = go->GetComponent<RectTransform>();
    if (!rt) continue;
    LayoutElement* le = go->GetComponent<LayoutElement>();
    if (le && le->enabled() && le->ignoreLayout) continue;
    out.push_back(rt);
  }
  return out;
}

float Axis(Vector2 v, int axis) { return axis == 0 ? v.x : v.y; }
float Flag(bool b) { return b ? 1.0f : 0.0f; }

}  // namespace

RectTransform* LayoutGroup::rectTransform() const { return GetComponent<RectTransform>(); }

// Fills slots 0 to 5. The subclasses write their own values from slot 6 on, so another shared
// value here would need their indices moved.
LayoutSettings LayoutGroup::Settings() const {
  return {Flag(enabled()), padding.left,   padding.right,
          padding.top,     padding.bottom, static_cast<float>(static_cast<int>(childAlignment))};
}

void LayoutGroup::OnEnable() { UiSystem::MarkLayoutDirty(this); }
void LayoutGroup::OnDisable() { UiSystem::MarkLayoutDirty(this); }

LayoutSettings HorizontalOrVerticalLayoutGroup::Settings() const {
  LayoutSettings s = LayoutGroup::Settings();
  s[6] = spacing;
  s[7] = Flag(childControlWidth);
  s[8] = Flag(childControlHeight);
  s[9] = Flag(childForceExpandWidth);
  s[10] = Flag(childForceExpandHeight);
  return s;
}

LayoutSettings GridLayoutGroup::Settings() const {
  LayoutSettings s = LayoutGroup::Settings();
  s[6] = cellSize.x;
  s[7] = cellSize.y;
  s[8] = spacing.x;
  s[9] = spacing.y;
  s[10] = static_cast<float>(static_cast<int>(constraint));
  s[11] = static_cast<float>(constraintCount);
  return s;
}

LayoutSettings LayoutElement::Settings() const {
  return {Flag(enabled()), Flag(ignoreLayout), minWidth,      minHeight,
          preferredWidth,  preferredHeight,    flexibleWidth, flexibleHeight};
}

void LayoutElement::OnEnable() { UiSystem::MarkLayoutDirty(this); }
void LayoutElement::OnDisable() { UiSystem::MarkLayoutDirty(this); }

LayoutSettings ContentSizeFitter::Settings() const {
  return {Flag(enabled()), static_cast<float>(static_cast<int>(horizontalFit)),
          static_cast<float>(static_cast<int>(verticalFit))};
}

void ContentSizeFitter::OnEnable() { UiSystem::MarkLayoutDirty(this); }
void ContentSizeFitter::OnDisable() { UiSystem::MarkLayoutDirty(this); }

// An enabled element's own value wins, even over a group on the same object. A negative value
// means unset and falls through to the group; a graphic by itself contributes no minimum.
float LayoutRebuilder::GetMinSize(RectTransform* rt, int axis) {
  LayoutElement* le = rt->GetComponent<LayoutElement>();
  if (le && le->enabled()) {
    float v = axis == 0 ? le->minWidth : le->minHeight;
    if (v >= 0) return v;
  }
  LayoutGroup* g = rt->GetComponent<LayoutGroup>();
  if (g && g->enabled()) return g->MinSize(axis);
  return 0;
}

// Asks the element, then the group, then the graphic, and takes the first that answers. The result
// never drops below the minimum: a minimum of 50 with a preferred size of 30 gives 50.
float LayoutRebuilder::GetPreferredSize(RectTransform* rt, int axis) {
  float min = GetMinSize(rt, axis);
  LayoutElement* le = rt->GetComponent<LayoutElement>();
  if (le && le->enabled()) {
    float v = axis == 0 ? le->preferredWidth : le->preferredHeight;
    if (v >= 0) return std::max(min, v);
  }
  LayoutGroup* g = rt->GetComponent<LayoutGroup>();
  if (g && g->enabled()) return std::max(min, g->PreferredSize(axis));
  Graphic* gr = rt->GetComponent<Graphic>();
  if (gr && gr->enabled())
    return std::max(min, axis == 0 ? gr->preferredWidth() : gr->preferredHeight());
  return min;
}

float LayoutRebuilder::GetFlexibleSize(RectTransform* rt, int axis) {
  LayoutElement* le = rt->GetComponent<LayoutElement>();
  if (le && le->enabled()) {
    float v = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (v >= 0) return v;
  }
  return 0;
}

// Along the group's direction sizes add up with spacing between them; across it the largest child
// counts. In a horizontal group with children 30 and 50 wide, spacing 10 and padding 5 on each
// side, the width is 80 + 10 + 10 = 100. With controlled children this recurses into nested groups
// through the getters.
float HorizontalOrVerticalLayoutGroup::Measure(int axis, bool min) {
  RectTransform* self = rectTransform();
  if (!self) return 0;
  bool along = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  float total = 0;
  auto children = LayoutChildren(self);
  for (RectTransform* c : children) {
    float s = control ? (min ? LayoutRebuilder::GetMinSize(c, axis)
                             : LayoutRebuilder::GetPreferredSize(c, axis))
                      : Axis(c->sizeDelta(), axis);
    total = along ? total + s : std::max(total, s);
  }
  if (along && children.size() > 1) total += spacing * static_cast<float>(children.size() - 1);
  return total + (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
}

float HorizontalOrVerticalLayoutGroup::PreferredSize(int axis) { return Measure(axis, false); }
float HorizontalOrVerticalLayoutGroup::MinSize(int axis) { return Measure(axis, true); }

void HorizontalOrVerticalLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  Rect r = self->rect();
  auto children = LayoutChildren(self);
  // Width comes before height because a child's height can depend on the width just given to it: a
  // Flexible grid counts its rows from its current width.
  for (int axis = 0; axis < 2; ++axis) {
    bool along = (axis == 1) == vertical_;
    bool control = axis == 0 ? childControlWidth : childControlHeight;
    bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float padStart = axis == 0 ? padding.left : padding.top;
    float padSum = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
    float inner = (axis == 0 ? r.width : r.height) - padSum;
    // 0 = start (left / top), 1 = end.
    float align = axis == 0 ? AnchorX(childAlignment) : 1.0f - AnchorY(childAlignment);
    // Vertical positions are insets from the top edge, growing downwards, which is why the
    // vertical alignment above is turned round.
    Edge edge = axis == 0 ? Edge::Left : Edge::Top;

    std::vector<float> size(children.size()), minS(children.size()), flex(children.size());
    for (size_t i = 0; i < children.size(); ++i) {
      RectTransform* c = children[i];
      if (control) {
        size[i] = LayoutRebuilder::GetPreferredSize(c, axis);
        minS[i] = LayoutRebuilder::GetMinSize(c, axis);
      } else {
        size[i] = minS[i] = Axis(c->rect().size(), axis);
      }
      // Forced expansion gives every child a weight of at least 1; a larger weight from its
      // element still counts in full.
      flex[i] = std::max(LayoutRebuilder::GetFlexibleSize(c, axis), expand ? 1.0f : 0.0f);
    }

    // Across the direction each child is handled alone. With an inner size of 100, a flexible
    // controlled child takes all 100, and a rigid one that prefers 150 is cut to 100, though
    // neither goes below its minimum. A child of 60 that is centred starts 20 past the padding.
    if (!along) {
      for (size_t i = 0; i < children.size(); ++i) {
        float s = size[i];
        if (control)
          s = flex[i] > 0 ? std::max(minS[i], inner)
                          : std::min(std::max(minS[i], s), std::max(inner, minS[i]));
        float pos = padStart + (inner - s) * align;
        children[i]->SetInsetAndSizeFromParentEdge(edge, pos, s);
      }
      continue;
    }

    float used = 0, flexSum = 0;
    for (size_t i = 0; i < children.size(); ++i) used += size[i], flexSum += flex[i];
    if (children.size() > 1) used += spacing * static_cast<float>(children.size() - 1);
    float surplus = inner - used;
    // A slot is the stretch of the line reserved for a child. It starts at the child's size and
    // may grow beyond it.
    std::vector<float> slot(size);
    // Room is shared by weight. Children of 100 and 50 with weights 1 and 2, no spacing and an
    // inner size of 300 leave 150 over, split into 50 and 100, so both slots become 150. Nothing
    // is then left for the alignment to shift.
    if (surplus > 0 && flexSum > 0) {
      // Extra room goes to flexible children (all of them when forced to expand).
      for (size_t i = 0; i < children.size(); ++i) slot[i] += surplus * flex[i] / flexSum;
      surplus = 0;
    } else if (surplus < 0 && control) {
      // Too little room: shrink towards the minimum sizes.
      float give = 0;
      for (size_t i = 0; i < children.size(); ++i) give += size[i] - minS[i];
      // Share of the possible shrinkage that is needed. Preferred sizes 100 and 60 with minimums
      // 40 and 60 in a room of 130 lack 30 out of a possible 60, so t is 0.5 and the slots become
      // 70 and 60. At t = 1 all sit at their minimum and the line may run past the end.
      float t = give > 0 ? std::min(1.0f, -surplus / give) : 0;
      for (size_t i = 0; i < children.size(); ++i) slot[i] = size[i] - (size[i] - minS[i]) * t;
      surplus = 0;
    }
    // Alignment moves the line only when there is spare room; a line that is too long starts at
    // the padding and overflows at the far end.
    float pos = padStart + std::max(0.0f, surplus) * align;
    for (size_t i = 0; i < children.size(); ++i) {
      float s = control ? slot[i] : size[i];
      // An uncontrolled child keeps its size and sits in its slot by the alignment.
      float offset = control ? 0 : (slot[i] - s) * align;
      children[i]->SetInsetAndSizeFromParentEdge(edge, pos + offset, s);
      pos += slot[i] + spacing;
    }
  }
}

// Works out columns and rows for `count` cells. A negative innerWidth means the width is not known
// yet. Counting at least one cell keeps columns at 1 or more, which SetLayout relies on when
// dividing; an empty grid then gets 0 rows. Row counts round up: 7 cells in 3 columns need (7 + 2)
// / 3 = 3 rows.
void GridLayoutGroup::Grid(int count, float innerWidth, int& columns, int& rows) const {
  int n = std::max(count, 1);
  if (constraint == Constraint::FixedColumnCount) {
    columns = std::max(1, constraintCount);
    rows = (n + columns - 1) / columns;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = std::max(1, constraintCount);
    columns = (n + rows - 1) / rows;
  } else {
    float step = cellSize.x + spacing.x;
    // Without a width the grid aims for a near square, so 5 cells give 3 columns. With one, the
    // added spacing makes up for the last column having no gap after it: cells of 100 with spacing
    // 10 in 320 give 330 / 110 = 3. The small constant keeps an exact fit from losing a column to
    // rounding.
    columns = innerWidth < 0
                  ? static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))))
                  : std::max(1, static_cast<int>(std::floor((innerWidth + spacing.x + 1e-3f) /
                                                            std::max(step, 1e-3f))));
    rows = (n + columns - 1) / columns;
  }
  if (count == 0) rows = 0;
}

float GridLayoutGroup::PreferredSize(int axis) {
  RectTransform* self = rectTransform();
  if (!self) return 0;
  int count = static_cast<int>(LayoutChildren(self).size());
  int columns = 0, rows = 0;
  float innerWidth = -1;
  // Only the height of a Flexible grid looks at the current width, so that width has to be settled
  // before the height is asked for.
  if (axis == 1 && constraint == Constraint::Flexible)
    innerWidth = self->rect().width - padding.left - padding.right;
  Grid(count, innerWidth, columns, rows);
  if (axis == 0) {
    // Fixed columns that no child reaches take no space: two children in a grid of four columns
    // measure two cells wide.
    int c = count == 0 ? 0 : std::min(columns, count);
    return padding.left + padding.right + c * cellSize.x + std::max(0, c - 1) * spacing.x;
  }
  return padding.top + padding.bottom + rows * cellSize.y + std::max(0, rows - 1) * spacing.y;
}

void GridLayoutGroup::SetLayout() {
  RectTransform* self = rectTransform();
  if (!self) return;
  Rect r = self->rect();
  auto children = LayoutChildren(self);
  int count = static_cast<int>(children.size());
  if (count == 0) return;
  float innerW = r.width - padding.left - padding.right;
  float innerH = r.height - padding.top - padding.bottom;
  int columns = 0, rows = 0;
  Grid(count, innerW, columns, rows);
  // The block of cells is aligned as a whole, using only columns that hold a child. A block 320
  // wide centred in 400 starts 40 past the left padding. A last row that is not full keeps to the
  // block's left side.
  int usedColumns = std::min(columns, count);
  float blockW = usedColumns * cellSize.x + (usedColumns - 1) * spacing.x;
  float blockH = rows * cellSize.y + (rows - 1) * spacing.y;
  float startX = padding.left + (innerW - blockW) * AnchorX(childAlignment);
  float startY = padding.top + (innerH - blockH) * (1.0f - AnchorY(childAlignment));
  for (int i = 0; i < count; ++i) {
    // Cells fill row by row from the top left, also when the number of rows is the fixed one.
    int col = i % columns, row = i / columns;
    children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
        Edge::Left, startX + col * (cellSize.x + spacing.x), cellSize.x);
    children[static_cast<size_t>(i)]->SetInsetAndSizeFromParentEdge(
        Edge::Top, startY + row * (cellSize.y + spacing.y), cellSize.y);
  }
}

void ContentSizeFitter::Apply() {
  RectTransform* rt = GetComponent<RectTransform>();
  if (!rt) return;
  // Width is applied first, since the preferred height of a Flexible grid on the same object is
  // read from the new width.
  for (int axis = 0; axis < 2; ++axis) {
    FitMode m = axis == 0 ? horizontalFit : verticalFit;
    if (m == FitMode::Unconstrained) continue;
    float s = m == FitMode::MinSize ? LayoutRebuilder::GetMinSize(rt, axis)
                                    : LayoutRebuilder::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, s);
  }
}

// Lays out `rect` and everything below it, parent first. The fitter must run before the group,
// which divides the size the fitter has just set, and the children come last because the group
// sets their sizes. With a `watch`, the components met are handed to it even when disabled; a
// disabled group is added with an empty child list.
void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect, LayoutWatch* watch) {
  if (!rect || !IsLive(rect)) return;
  GameObject* go = rect->gameObject();
  if (!go->activeInHierarchy()) return;
  const UiParts& parts = rect->parts();
  if (ContentSizeFitter* f = parts.fitter.get()) {
    if (f->enabled()) f->Apply();
    if (watch) watch->Add(f);
  }
  if (LayoutGroup* g = parts.layout.get()) {
    if (g->enabled()) g->SetLayout();
    if (watch)
      watch->AddGroup(g, g->enabled() ? LayoutChildren(rect) : std::vector<RectTransform*>{});
  }
  if (LayoutElement* e = parts.element.get(); e && watch) watch->Add(e);
  const auto& children = go->transform()->children();
  // Goes into children that the group itself leaves out, such as those with ignoreLayout, so
  // layouts inside them are still rebuilt. A child without a RectTransform ends the walk on its
  // branch.
  for (size_t i = 0; i < children.size(); ++i)
    if (auto* c = children[i]->gameObject()->GetComponent<RectTransform>())
      ForceRebuildLayoutImmediate(c, watch);
}

}  // namespace ragshot::rt
