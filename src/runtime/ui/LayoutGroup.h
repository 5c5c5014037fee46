#pragma once

#include "runtime/core/Vector2.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/LayoutWatch.h"
#include "runtime/ui/UiTypes.h"

namespace ragshot::rt {

class RectTransform;

// Padding inside a layout group (canvas units).
struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

// Overrides what a layout reads from an element (negative = not set).
class LayoutElement : public Clonable<LayoutElement> {
 public:
  bool ignoreLayout = false;
  float minWidth = -1, minHeight = -1;
  float preferredWidth = -1, preferredHeight = -1;
  float flexibleWidth = -1, flexibleHeight = -1;

  LayoutSettings Settings() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Base of the groups that place their active children. The UI system lays out a canvas's
// groups, parents first, whenever something they read has changed; LayoutRebuilder does it at
// once for one subtree.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  // Places the children inside this object's rectangle.
  virtual void SetLayout() = 0;
  // Size the group wants along an axis (0 horizontal, 1 vertical), from its children.
  virtual float PreferredSize(int axis) = 0;
  virtual float MinSize(int axis) { return PreferredSize(axis); }
  // The fields above and those of the derived group.
  virtual LayoutSettings Settings() const;
  RectTransform* rectTransform() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Children in a row or a column.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
 public:
  float spacing = 0;
  bool childControlWidth = true;
  bool childControlHeight = true;
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  void SetLayout() override;
  float PreferredSize(int axis) override;
  float MinSize(int axis) override;
  LayoutSettings Settings() const override;

 protected:
  explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  float Measure(int axis, bool min);
  bool vertical_;
};

class HorizontalLayoutGroup
    : public Clonable<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  HorizontalLayoutGroup() : Clonable(false) {}
};

class VerticalLayoutGroup : public Clonable<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
 public:
  VerticalLayoutGroup() : Clonable(true) {}
};

// Children in cells of a grid, filled row by row from the top-left.
class GridLayoutGroup : public Clonable<GridLayoutGroup, LayoutGroup> {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  Vector2 cellSize{100, 100};
  Vector2 spacing;
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void SetLayout() override;
  float PreferredSize(int axis) override;
  LayoutSettings Settings() const override;

 private:
  void Grid(int count, float innerWidth, int& columns, int& rows) const;
};

// Sizes its own rectangle to what its content wants (a layout group, or a text).
class ContentSizeFitter : public Clonable<ContentSizeFitter> {
 public:
  enum class FitMode { Unconstrained, MinSize, PreferredSize };
  FitMode horizontalFit = FitMode::Unconstrained;
  FitMode verticalFit = FitMode::Unconstrained;
  void Apply();
  LayoutSettings Settings() const;
  void OnEnable() override;
  void OnDisable() override;
};

// Layout queries and immediate rebuilds.
class LayoutRebuilder {
 public:
  // Lays out this rectangle's subtree now (fitters, then groups, parents first), recording in
  // `watch` what the pass read that no setter reports.
  static void ForceRebuildLayoutImmediate(RectTransform* rect, LayoutWatch* watch = nullptr);
  static float GetPreferredSize(RectTransform* rect, int axis);
  static float GetMinSize(RectTransform* rect, int axis);
  static float GetFlexibleSize(RectTransform* rect, int axis);
};

}  // namespace ragshot::rt
