/*
 * Moves the object to the pointer every frame and mirrors the state of button 0 in an animator
 * integer.
 */
#include "game/character/ControllerHand.h"

#include "runtime/animation/Animator.h"
#include "runtime/input/Input.h"
#include "runtime/scene/Transform.h"

namespace ragshot::main {

void ControllerHand::Awake() { _handAnimator = GetComponent<rt::Animator>(); }

void ControllerHand::Update() {
  if (rt::Input::GetMouseButton(0)) {
    // Called on every frame the button is held, not just on the press, so an override must bear
    // repeated calls.
    OnSetDown();
  } else {
    OnSetUp();
  }
  transform()->SetPosition(rt::Input::mousePosition());
}

void ControllerHand::OnSetDown() {
  if (rt::Animator* a = _handAnimator.get()) a->SetInteger(_variableNameAnimator, 1);
}

void ControllerHand::OnSetUp() {
  if (rt::Animator* a = _handAnimator.get()) a->SetInteger(_variableNameAnimator, 0);
}

}  // namespace ragshot::main
