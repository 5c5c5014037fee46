#pragma once

#include <vector>

#include "runtime/core/Color.h"
#include "runtime/scene/Component.h"
#include "runtime/ui/EventInterfaces.h"

namespace ragshot::rt {

class Graphic;

// Tints for the states of a control.
struct ColorBlock {
  Color normalColor = Color::white();
  Color highlightedColor = Color(0.96f, 0.96f, 0.96f, 1);
  Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1);
  Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
  float colorMultiplier = 1;
};

// Base of pressable controls: whether it takes input (its own flag and every CanvasGroup above
// it), and the colour tint of its target graphic for normal, highlighted, pressed and disabled.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler {
 public:
  enum class Transition { None, ColorTint };
  enum class State { Normal, Highlighted, Pressed, Disabled };

  Selectable() = default;
  Selectable(const Selectable& o);

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v);
  Graphic* targetGraphic() const { return targetGraphic_.get(); }
  void SetTargetGraphic(Graphic* g);
  Transition transition() const { return transition_; }
  void SetTransition(Transition t) { transition_ = t; }
  const ColorBlock& colors() const { return colors_; }
  void SetColors(const ColorBlock& c) { colors_ = c; }

  // Its own flag, and no CanvasGroup above it switches interaction off.
  bool IsInteractable() const;
  State currentState() const;
  // Applies the tint of the current state to the target graphic.
  void RefreshTransition();

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const CloneMap& map) override;

  static const std::vector<Selectable*>& all();

 protected:
  bool pointerDown_ = false;
  bool pointerInside_ = false;

 private:
  bool interactable_ = true;
  Ref<Graphic> targetGraphic_;
  Transition transition_ = Transition::ColorTint;
  ColorBlock colors_;
};

}  // namespace ragshot::rt
