#pragma once

#include <array>
#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/Vector2.h"

namespace ragshot::rt {

class Component;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class RectTransform;
class Transform;

// Every field of a layout component that shapes the layout, flattened for comparison.
using LayoutSettings = std::array<float, 16>;

// What a canvas's last layout pass read that no setter reports: settings written straight into
// the fields of layout groups, layout elements and fitters, the order of a group's children,
// and where the group left each child (a tween or a script may move one away). A canvas lays
// out again only when it is marked dirty or when this sees a change.
class LayoutWatch {
 public:
  void Clear();
  // Records a layout element or a fitter as it stands now.
  void Add(LayoutElement* element);
  void Add(ContentSizeFitter* fitter);
  // Records a group just laid out: its settings, its children and their places.
  void AddGroup(LayoutGroup* group, const std::vector<RectTransform*>& placed);
  // Whether anything recorded differs now.
  bool Changed() const;

 private:
  enum class Kind { Group, Element, Fitter };
  struct Setting {
    Ref<Component> component;
    Kind kind;
    LayoutSettings values;
  };
  static LayoutSettings Read(Component* c, Kind kind);
  struct Placed {
    Ref<RectTransform> rect;
    Vector2 anchoredPosition;
  };
  struct Group {
    Ref<LayoutGroup> group;
    std::vector<Transform*> children;  // compared by address only
    size_t placedBegin = 0, placedEnd = 0;
  };
  std::vector<Setting> settings_;
  std::vector<Group> groups_;
  std::vector<Placed> placed_;
};

}  // namespace ragshot::rt
