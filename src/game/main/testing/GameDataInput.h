#pragma once

#include <memory>

#include "game/engine/testing/TestToggle.h"

namespace ragshot {
class GameSettings;
namespace main {
class GameData;
}
}  // namespace ragshot

namespace ragshot::main::testing {

// The testing canvas's switches: testing mode, the claim flag and the rewarded flag.
class GameDataInput : public engine::testing::TestToggle {
 public:
  bool GetValue(int idField) override;
  void ExecuteSettings() override;

  std::shared_ptr<GameData> _gameData;
  std::shared_ptr<GameSettings> _settings;
};

}  // namespace ragshot::main::testing
