/*
 * Picks environments, level names and claim levels out of the configured lists. The static
 * environmentContainerVariant chooses the list in use, and the linked level data supplies the
 * current environment and level; without that link the first of each is used. Awake selects the
 * first list and lets a console variable switch the testing mode.
 */
#include "game/main/level/GameSettings.h"

#include <cmath>

#include "game/main/level/LevelsData.h"
#include "runtime/core/Exceptions.h"
#include "runtime/render/DevConsole.h"

namespace ragshot {

bool GameSettings::ClaimSetting::AllowProvideClaim(int level) const {
  // With `every` 0 the remainder is NaN and the test fails, as designed.
  float remainder = std::fmod(static_cast<float>(level), static_cast<float>(every));
  // With every at 5, levels 5 and 10 pass here, and so does level 0; level 7 passes only if
  // specialCases lists it.
  if (remainder == 0.0f) return true;
  for (int s : specialCases)
    if (s == level) return true;
  return false;
}

void GameSettings::Awake() {
  OnRemoteConfigsUpdatedEvent();
  using engine::testing::Variables;
  Variables::Ensure();
  _levelRepeatitiveVariable.Subscribe(Variables::LevelRepeatitive, [this] {
    isTestingMode = rt::DevConsole::GetBool(Variables::LevelRepeatitive);
  });
}

int GameSettings::totalEnvironments() const {
  // An unusable variant counts as zero environments, which makes GetEnvironment throw for every
  // index rather than read past the outer list.
  if (environmentContainerVariant < 0 ||
      environmentContainerVariant >= static_cast<int>(m_EnvironmentContainer.size()))
    return 0;
  return static_cast<int>(m_EnvironmentContainer[environmentContainerVariant].environments.size());
}

main::level::LevelContainer& GameSettings::GetEnvironment(int idEnvironment) const {
  if (idEnvironment < 0 || idEnvironment >= totalEnvironments())
    throw rt::ArgumentOutOfRangeException("idEnvironment is out of range!.");
  return *m_EnvironmentContainer[environmentContainerVariant].environments[idEnvironment];
}

main::level::LevelContainer& GameSettings::environmenet() const {
  return GetEnvironment(_levelsData ? _levelsData->GetIDEnvironment() : 0);
}

std::string GameSettings::GetLevelName(int idEnv, int idLevel) const {
  // Here a bad variant throws from at, unlike in totalEnvironments, which answers 0.
  const auto& envs = m_EnvironmentContainer.at(environmentContainerVariant).environments;
  // No range check by design beyond what keeps us from reading past the list.
  const std::string group =
      idEnv >= 0 && idEnv < static_cast<int>(envs.size()) ? envs[idEnv]->groupName : "";
  // Level indexes start at 0 but names at 1: group "City" with index 0 gives "City_1".
  return group + "_" + std::to_string(idLevel + 1);
}

std::string GameSettings::GetCurrentLevelName() const {
  if (!_levelsData) return GetLevelName(0, 0);
  return GetLevelName(_levelsData->GetIDEnvironment(), _levelsData->GetIDLevel());
}

void GameSettings::OnRemoteConfigsUpdatedEvent() { environmentContainerVariant = 0; }

int GameSettings::ComputeTotalLevels() const {
  int sum = 0;
  if (m_EnvironmentContainer.empty()) return 0;
  // Reads list 0, the one that OnRemoteConfigsUpdatedEvent selects.
  for (const auto& e : m_EnvironmentContainer[0].environments) sum += e->totalLevels;
  return sum;
}

}  // namespace ragshot
