#pragma once

#include "runtime/scene/Component.h"

namespace ragshot::engine::testing {

// One group of the testing canvas, bound to one value of the game: it shows the value when the
// canvas opens and writes what was entered when the canvas saves.
class TestInputUI : public rt::Component {
 public:
  virtual void Initialize() { UpdateValues(); }
  virtual void ExecuteSettings() = 0;
  virtual void UpdateValues() = 0;
};

}  // namespace ragshot::engine::testing
