/*
 * Logs one line with its object's name each time it is invoked, showing that an executor fired.
 */
#include "game/InspectorProgramming/ComponentDebugger.h"

#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::InspectorProgramming {

void ComponentDebugger::Invoke() {
  rt::Log::Info("The function of game object " + gameObject()->name() + " is executed.");
}

}  // namespace ragshot::InspectorProgramming
