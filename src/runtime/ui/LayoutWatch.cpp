/*
 * Keeps a snapshot of what a layout pass used and compares it with the live objects later. The Add
 * methods append settings, child lists and child positions, and Changed reads the same values
 * again and stops at the first difference. Records pile up until Clear, so a pass that replaces
 * the last one must clear first.
 */
#include "runtime/ui/LayoutWatch.h"

#include "runtime/scene/GameObject.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::rt {

void LayoutWatch::Clear() {
  settings_.clear();
  groups_.clear();
  placed_.clear();
}

LayoutSettings LayoutWatch::Read(Component* c, Kind kind) {
  switch (kind) {
    case Kind::Group:
      return static_cast<LayoutGroup*>(c)->Settings();
    case Kind::Element:
      return static_cast<LayoutElement*>(c)->Settings();
    case Kind::Fitter:
      return static_cast<ContentSizeFitter*>(c)->Settings();
  }
  return {};
}

void LayoutWatch::Add(LayoutElement* element) {
  settings_.push_back({element, Kind::Element, element->Settings()});
}

void LayoutWatch::Add(ContentSizeFitter* fitter) {
  settings_.push_back({fitter, Kind::Fitter, fitter->Settings()});
}

void LayoutWatch::AddGroup(LayoutGroup* group, const std::vector<RectTransform*>& placed) {
  settings_.push_back({group, Kind::Group, group->Settings()});
  Group g;
  g.group = group;
  g.children = group->transform()->children();
  // placed_ is shared by the groups, and each owns the half-open range from placedBegin to
  // placedEnd, so placed_ and groups_ must be cleared together.
  g.placedBegin = placed_.size();
  for (RectTransform* r : placed) placed_.push_back({r, r->anchoredPosition()});
  g.placedEnd = placed_.size();
  groups_.push_back(std::move(g));
}

bool LayoutWatch::Changed() const {
  for (const Setting& s : settings_) {
    Component* c = s.component.get();
    // A reference gone null counts as a change; Read would call through it.
    if (!c || Read(c, s.kind) != s.values) return true;
  }
  for (const Group& g : groups_) {
    LayoutGroup* group = g.group.get();
    if (!group || group->transform()->children() != g.children) return true;
    for (size_t i = g.placedBegin; i < g.placedEnd; ++i) {
      RectTransform* r = placed_[i].rect.get();
      if (!r || r->anchoredPosition() != placed_[i].anchoredPosition) return true;
    }
  }
  return false;
}

}  // namespace ragshot::rt
