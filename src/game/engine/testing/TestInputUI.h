#pragma once

#include <string>

#include "runtime/core/Exceptions.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine::testing {

// One group of the testing canvas, bound to one value of the game: it shows the value when the
// canvas opens and writes what was entered when the canvas saves.
class TestInputUI : public rt::Component {
 public:
  virtual void Initialize() { UpdateValues(); }
  virtual void ExecuteSettings() = 0;
  virtual void UpdateValues() = 0;

 protected:
  // An element number the group does not have.
  [[noreturn]] static void OutOfRange(const std::string& parameter) {
    throw rt::ArgumentOutOfRangeException(
        "Specified argument was out of the range of valid values. (Parameter '" + parameter + "')");
  }
};

}  // namespace ragshot::engine::testing
