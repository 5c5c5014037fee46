#pragma once

#include <vector>

#include "game/engine/testing/TestInputUI.h"

namespace ragshot::rt {
class Toggle;
}

namespace ragshot::engine::testing {

// A group of on/off switches: toggle i is on when GetValue(i) is true.
class TestToggle : public TestInputUI {
 public:
  void UpdateValues() override;
  // Throws rt::ArgumentOutOfRangeException for a toggle the group does not have.
  virtual bool GetValue(int idField) = 0;
  bool ReadInputs(int idToggle);
  void RemapReferences(const rt::CloneMap& map) override;

  std::vector<rt::Ref<rt::Toggle>> _toggle;
};

}  // namespace ragshot::engine::testing
