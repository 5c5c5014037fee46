/*
 * Ties toggle 0 to testing mode, 1 to the claim flag and 2 to the rewarded flag, with the same
 * numbering for reading and saving.
 */
#include "game/main/testing/GameDataInput.h"

#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"

namespace ragshot::main::testing {

// A missing settings or game data object reads as false.
bool GameDataInput::GetValue(int idField) {
  switch (idField) {
    case 0:
      return _settings && _settings->isTestingMode;
    case 1:
      return _gameData && _gameData->hasClaim();
    case 2:
      return _gameData && _gameData->hasRewarded();
    default:
      OutOfRange("idField");
  }
}

void GameDataInput::ExecuteSettings() {
  if (_settings) _settings->isTestingMode = ReadInputs(0);
  if (_gameData) {
    _gameData->SetHasClaim(ReadInputs(1));
    _gameData->SetHasRewarded(ReadInputs(2));
  }
}

}  // namespace ragshot::main::testing
