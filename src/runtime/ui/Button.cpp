/*
 * Raises onClick for a click unless the button is disabled or not interactable.
 */
#include "runtime/ui/Button.h"

namespace ragshot::rt {

void Button::OnPointerClick(PointerEventData&) {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace ragshot::rt
