#pragma once

#include <string>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Animator;
}

namespace ragshot::main {

// The on-screen hand that follows the finger and shows whether it is pressed.
class ControllerHand : public rt::Component {
 public:
  void Awake() override;
  void Update() override;
  virtual void OnSetDown();
  virtual void OnSetUp();

  std::string _variableNameAnimator = "Set";
  rt::Ref<rt::Animator> _handAnimator;
};

}  // namespace ragshot::main
