#pragma once

#include "game/props/IExecution.h"
#include "runtime/scene/Component.h"

namespace ragshot {

// Base of the props a special-event button runs: each marks itself executed, then acts.
class SpecialEvent : public rt::Component, public IExecution {
 public:
  bool isExecuted() const override { return _isExecuted; }
  void Execute() override { _isExecuted = true; }

 private:
  bool _isExecuted = false;
};

}  // namespace ragshot
