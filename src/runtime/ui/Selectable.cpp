/*
 * Derives one visual state from the interactable setting, the parent canvas groups and two pointer
 * flags, and shows it as a tint on the target graphic. Pointer handlers change a flag and then
 * call RefreshTransition, which works the state out afresh. Enabled objects are also listed in a
 * shared registry.
 */
#include "runtime/ui/Selectable.h"

#include <algorithm>

#include "runtime/scene/GameObject.h"
#include "runtime/ui/CanvasGroup.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/UiSystem.h"

namespace ragshot::rt {

namespace {
// Holds plain pointers in enabling order; OnDisable must remove each one before its object goes
// away.
std::vector<Selectable*>& Registry() {
  static std::vector<Selectable*> list;
  return list;
}
}  // namespace

const std::vector<Selectable*>& Selectable::all() { return Registry(); }

// Leaves out the pointer flags, so a copy does not inherit a press or hover.
Selectable::Selectable(const Selectable& o)
    : Component(o),
      interactable_(o.interactable_),
      targetGraphic_(o.targetGraphic_),
      transition_(o.transition_),
      colors_(o.colors_) {}

void Selectable::SetInteractable(bool v) {
  interactable_ = v;
  RefreshTransition();
}

void Selectable::SetTargetGraphic(Graphic* g) {
  targetGraphic_ = g;
  RefreshTransition();
}

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (GameObject* g = gameObject(); g; g = detail::ParentObject(g)) {
    CanvasGroup* cg = g->GetComponent<CanvasGroup>();
    // Disabled groups are passed over entirely, including their ignoreParentGroups. An enabled
    // group's own setting is checked before it can end the climb.
    if (cg && cg->enabled()) {
      if (!cg->interactable()) return false;
      if (cg->ignoreParentGroups()) break;
    }
  }
  return true;
}

Selectable::State Selectable::currentState() const {
  if (!IsInteractable()) return State::Disabled;
  // Needs both flags: dragging off while held shows Normal, and coming back shows Pressed again.
  if (pointerDown_ && pointerInside_) return State::Pressed;
  if (pointerInside_) return State::Highlighted;
  return State::Normal;
}

void Selectable::RefreshTransition() {
  Graphic* g = targetGraphic_.get();
  if (!g || transition_ != Transition::ColorTint) return;
  Color c = colors_.normalColor;
  switch (currentState()) {
    case State::Normal:
      c = colors_.normalColor;
      break;
    case State::Highlighted:
      c = colors_.highlightedColor;
      break;
    case State::Pressed:
      c = colors_.pressedColor;
      break;
    case State::Disabled:
      c = colors_.disabledColor;
      break;
  }
  g->SetCanvasTint(c * colors_.colorMultiplier);
}

void Selectable::OnPointerDown(PointerEventData&) {
  pointerDown_ = true;
  RefreshTransition();
}

void Selectable::OnPointerUp(PointerEventData&) {
  pointerDown_ = false;
  RefreshTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  RefreshTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  RefreshTransition();
}

void Selectable::Awake() {
  UiSystem::Ensure();
  if (!targetGraphic_) targetGraphic_ = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
  Registry().push_back(this);
  RefreshTransition();
}

void Selectable::OnDisable() {
  // Clears the flags before the refresh, so the object is not left tinted as pressed or still
  // hovered when enabled again.
  pointerDown_ = pointerInside_ = false;
  std::erase(Registry(), this);
  RefreshTransition();
}

void Selectable::RemapReferences(const CloneMap& map) { RemapRef(targetGraphic_, map); }

}  // namespace ragshot::rt
