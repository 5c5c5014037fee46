/*
 * Reads the pointer at the moment of the call, so values derived from a stored InputInfo keep
 * changing.
 */
#include "game/input/InputInfo.h"

#include "game/input/ControllerInputs.h"

namespace ragshot::input {

rt::Vector3 InputInfo::currentPosition() const { return ControllerInputs::mousePosition(); }

}  // namespace ragshot::input
