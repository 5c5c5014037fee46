#pragma once

#include <memory>

#include "game/engine/testing/TestInputField.h"

namespace ragshot::engine {
class CoinsData;
}

namespace ragshot::main::testing {

// The testing canvas's coins: shows the balance; on save the number in the field is added to
// it (so saving an untouched field doubles the balance).
class InputFieldAddMoney : public engine::testing::TestInputField {
 public:
  int32_t GetValue(int idField) override;
  void ExecuteSettings() override;

  std::shared_ptr<engine::CoinsData> _coins;
};

}  // namespace ragshot::main::testing
