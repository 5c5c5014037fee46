#pragma once

namespace ragshot::InspectorProgramming {

// One thing an executor does.
class IAction {
 public:
  virtual ~IAction() = default;
  virtual void Invoke() = 0;
};

}  // namespace ragshot::InspectorProgramming
