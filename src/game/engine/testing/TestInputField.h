#pragma once

#include <cstdint>
#include <vector>

#include "game/engine/testing/TestInputUI.h"

namespace ragshot::rt {
class InputField;
}

namespace ragshot::engine::testing {

// A group of number fields: field i shows GetValue(i) and is read back as a decimal.
class TestInputField : public TestInputUI {
 public:
  void UpdateValues() override;
  // Throws rt::ArgumentOutOfRangeException for a field the group does not have.
  virtual int32_t GetValue(int idField) = 0;
  // The number typed in field `idField`; -1 (and an error line) when it is not one.
  int ReadInputs(int idField);
  void RemapReferences(const rt::CloneMap& map) override;

  std::vector<rt::Ref<rt::InputField>> _inputField;
};

}  // namespace ragshot::engine::testing
