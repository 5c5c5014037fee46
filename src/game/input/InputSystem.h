#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GraphicRaycaster;
}

namespace ragshot::input {

// The scene's hook into touch input: sets up the switch and the signals when created and
// drives them once a frame.
class InputSystem : public rt::Clonable<InputSystem> {
 public:
  void Awake() override;
  void Update() override;
  void RemapReferences(const rt::CloneMap& map) override;

  rt::Ref<rt::GraphicRaycaster> _mainGraphicRaycaster;
  bool _initEnableInput = false;
  bool _passThroughUI = true;
  float _smoothDrag = 0;
};

}  // namespace ragshot::input
