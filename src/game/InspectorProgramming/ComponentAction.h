#pragma once

#include "game/InspectorProgramming/IAction.h"
#include "runtime/scene/Component.h"

namespace ragshot::InspectorProgramming {

// An action placed on an object for an executor's component list.
class ComponentAction : public rt::Component, public IAction {};

}  // namespace ragshot::InspectorProgramming
