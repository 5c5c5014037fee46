#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/engine/testing/Variables.h"
#include "game/main/level/LevelContainer.h"

namespace ragshot::main::level {
class LevelsData;
}

namespace ragshot {

// The game's tuning: environments with their level lists, the claim schedule and the testing
// overrides.
class GameSettings : public core::IAwake {
 public:
  struct EnvironmentContainer {
    std::vector<std::shared_ptr<main::level::LevelContainer>> environments;
  };
  struct ClaimSetting {
    int every = 0;
    std::vector<int> specialCases;
    bool AllowProvideClaim(int level) const;
  };

  // Not owned: the level data owns the settings.
  main::level::LevelsData* _levelsData = nullptr;
  std::vector<EnvironmentContainer> m_EnvironmentContainer;
  bool isTestingMode = false;
  int indexTextEnvironmont = 0;
  int indexTestLevel = 0;
  int totalLevels = 0;
  int startRandomLevel = 0;
  ClaimSetting claimSettings;
  float hitCost = 0.2f;
  float _controlSensetivity = 1;
  float _animationStopNormalizedDistanse = 0.55f;
  float _attentionDistance = 4.5f;
  static inline int environmentContainerVariant = 0;
  engine::testing::Variables::Subscription _levelRepeatitiveVariable;

  // Also binds the console variable "Level Repetitive" to the testing mode.
  void Awake() override;
  int totalEnvironments() const;
  // Throws rt::ArgumentOutOfRangeException "idEnvironment is out of range!.".
  main::level::LevelContainer& GetEnvironment(int idEnvironment) const;
  main::level::LevelContainer& environmenet() const;
  std::string GetLevelName(int idEnv, int idLevel) const;
  std::string GetCurrentLevelName() const;
  void OnRemoteConfigsUpdatedEvent();
  float controlSensetivity() const { return _controlSensetivity; }
  float animationStopNormalizedDistanse() const { return _animationStopNormalizedDistanse; }
  float AttentionDistance() const { return _attentionDistance; }
  // Sum of the level counts of the environments in use.
  int ComputeTotalLevels() const;
};

}  // namespace ragshot
