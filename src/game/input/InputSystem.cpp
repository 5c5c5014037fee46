/*
 * Passes the scene's raycaster and input settings to ControllerInputs and InputEvents on waking,
 * then drives InputEvents from its own Update.
 */
#include "game/input/InputSystem.h"

#include "game/input/ControllerInputs.h"
#include "game/input/InputEvents.h"
#include "runtime/core/Exceptions.h"
#include "runtime/ui/GraphicRaycaster.h"

namespace ragshot::input {

void InputSystem::Awake() {
  // Tested before either call, so a missing raycaster leaves the shared input state untouched.
  if (!_mainGraphicRaycaster)
    throw rt::ArgumentNullException("Graphic Raycaster has null reference.");
  ControllerInputs::Initialize(_mainGraphicRaycaster.get(), _initEnableInput);
  InputEvents::Initialize(_mainGraphicRaycaster.get(), _passThroughUI, _smoothDrag);
}

void InputSystem::Update() { InputEvents::Update(); }

void InputSystem::RemapReferences(const rt::CloneMap& map) {
  rt::RemapRef(_mainGraphicRaycaster, map);
}

}  // namespace ragshot::input
