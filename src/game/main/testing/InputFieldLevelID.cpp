/*
 * Edits the test environment and level indexes held in the game settings, limiting both to what
 * exists when there are environments to check against.
 */
#include "game/main/testing/InputFieldLevelID.h"

#include <algorithm>
#include <string>

#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelContainer.h"
#include "runtime/core/Log.h"

namespace ragshot::main::testing {

int32_t InputFieldLevelID::GetValue(int idField) {
  switch (idField) {
    case 0:
      return _settings ? _settings->indexTextEnvironmont : 0;
    case 1:
      return _settings ? _settings->indexTestLevel : 0;
    default:
      OutOfRange("idField");
  }
}

namespace {
// An index the level loader cannot open would leave the next level blank: keep it in range.
int Within(int value, int last, const char* what) {
  // The inner max keeps the upper bound at 0 when last is -1 (an empty list), because std::clamp
  // needs low <= high. With last 4, a value of 7 becomes 4 and -2 becomes 0.
  int kept = std::clamp(value, 0, std::max(0, last));
  if (kept != value)
    rt::Log::Warning(std::string("Testing canvas: ") + what + " " + std::to_string(value) +
                     " is outside 0.." + std::to_string(std::max(0, last)) + "; using " +
                     std::to_string(kept));
  return kept;
}
}  // namespace

void InputFieldLevelID::ExecuteSettings() {
  if (!_settings) return;
  const int environments = _settings->totalEnvironments();
  int env = ReadInputs(0);
  int level = ReadInputs(1);
  if (environments > 0) {
    // The environment is limited first, since its own level count sets the range for the level
    // index.
    env = Within(env, environments - 1, "environment");
    level = Within(level, _settings->GetEnvironment(env).totalLevels - 1, "level");
  }
  _settings->indexTextEnvironmont = env;
  _settings->indexTestLevel = level;
}

}  // namespace ragshot::main::testing
