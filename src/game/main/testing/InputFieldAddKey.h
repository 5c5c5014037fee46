#pragma once

#include <memory>

#include "game/engine/testing/TestInputField.h"

namespace ragshot::main {
class GameData;
}

namespace ragshot::main::testing {

// The testing canvas's key count: shows the keys, sets them on save (kept within 0..3).
class InputFieldAddKey : public engine::testing::TestInputField {
 public:
  int32_t GetValue(int idField) override;
  void ExecuteSettings() override;

  std::shared_ptr<GameData> _gameData;
};

}  // namespace ragshot::main::testing
