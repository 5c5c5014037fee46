/*
 * Keeps an on/off value, its check mark and the exclusivity of a group in step. Clicks and both
 * setters go through Set, which applies the group's rule, stores the value, updates the graphic,
 * has the group turn the others off and raises the toggle's own event last. The group holds plain
 * pointers, so toggles register and unregister as they are copied, regrouped or destroyed.
 */
#include "runtime/ui/Toggle.h"

#include <algorithm>

#include "runtime/ui/Graphic.h"

namespace ragshot::rt {

// Listeners of onValueChanged are not copied.
Toggle::Toggle(const Toggle& o)
    : Clonable<Toggle, Selectable>(o), isOn_(o.isOn_), graphic_(o.graphic_) {
  // The copy joins its group when RemapReferences points it at the copied group.
  group_ = o.group_;
  if (ToggleGroup* g = group_.get()) g->Register(this);
}

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.get()) g->Unregister(this);
}

void Toggle::SetGraphic(Graphic* g) {
  graphic_ = g;
  ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* g) {
  if (ToggleGroup* old = group_.get()) old->Unregister(this);
  group_ = g;
  if (g) {
    g->Register(this);
    // Joining while on turns the group's other toggles off, with their events.
    if (isOn_) g->NotifyToggleOn(this);
  }
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic_.get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.get();
  // The group's one lit toggle cannot be switched off by itself.
  if (!on && g && !g->allowSwitchOff() && isActiveAndEnabled()) {
    bool otherOn = false;
    // Switching off is refused only if no other member is on.
    for (Toggle* t : g->toggles_) otherOn = otherOn || (t != this && t->isOn_);
    if (!otherOn) return;
  }
  isOn_ = on;
  ShowGraphic();
  if (on && g) g->NotifyToggleOn(this, notify);
  if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!isOn_);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::RemapReferences(const CloneMap& map) {
  Selectable::RemapReferences(map);
  RemapRef(graphic_, map);
  ToggleGroup* before = group_.get();
  RemapRef(group_, map);
  // If the group was not cloned too, the copy stays in the original's group.
  if (group_.get() != before) {
    if (before) before->Unregister(this);
    if (ToggleGroup* g = group_.get()) g->Register(this);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn_; });
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool old = allowSwitchOff_;
  // Without this, Set would refuse to turn off the last active toggle.
  allowSwitchOff_ = true;
  for (Toggle* t : std::vector<Toggle*>(toggles_)) t->Set(false, sendCallback);
  allowSwitchOff_ = old;
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
  // Iterates over a copy, since listeners may change the membership.
  for (Toggle* t : std::vector<Toggle*>(toggles_))
    if (t != toggle && t->isOn_) {
      t->isOn_ = false;
      t->ShowGraphic();
      if (sendCallback) t->onValueChanged.Invoke(false);
    }
}

void ToggleGroup::Register(Toggle* t) {
  if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::Unregister(Toggle* t) { std::erase(toggles_, t); }

}  // namespace ragshot::rt
