#pragma once

#include "runtime/core/Event.h"
#include "runtime/ui/Selectable.h"

namespace ragshot::rt {

// A control that raises onClick when pressed and released on it while interactable.
class Button : public Clonable<Button, Selectable>, public IPointerClickHandler {
 public:
  Button() = default;
  Button(const Button& o) : Clonable<Button, Selectable>(o) {}
  Event<> onClick;
  void OnPointerClick(PointerEventData& data) override;
};

}  // namespace ragshot::rt
