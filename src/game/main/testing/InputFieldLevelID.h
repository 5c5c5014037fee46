#pragma once

#include <memory>

#include "game/engine/testing/TestInputField.h"

namespace ragshot {
class GameSettings;
namespace main::level {
class LevelsData;
}
}  // namespace ragshot

namespace ragshot::main::testing {

// The testing canvas's test environment (field 0) and test level (field 1).
class InputFieldLevelID : public engine::testing::TestInputField {
 public:
  int32_t GetValue(int idField) override;
  void ExecuteSettings() override;

  std::shared_ptr<level::LevelsData> _levelData;
  std::shared_ptr<GameSettings> _settings;
};

}  // namespace ragshot::main::testing
