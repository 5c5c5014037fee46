#pragma once

#include "game/InspectorProgramming/ComponentAction.h"

namespace ragshot::InspectorProgramming {

// Writes a console line naming its object when an executor runs it.
class ComponentDebugger : public ComponentAction {
 public:
  void Invoke() override;
};

}  // namespace ragshot::InspectorProgramming
