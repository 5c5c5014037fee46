/*
 * Links input field 0 to the key total, which a save replaces; without game data it reads 0 and
 * saves nothing.
 */
#include "game/main/testing/InputFieldAddKey.h"

#include "game/main/GameData.h"

namespace ragshot::main::testing {

int32_t InputFieldAddKey::GetValue(int idField) {
  if (idField != 0) OutOfRange("idField");
  return _gameData ? _gameData->totalKeys() : 0;
}

void InputFieldAddKey::ExecuteSettings() {
  if (_gameData) _gameData->SetKeys(ReadInputs(0));
}

}  // namespace ragshot::main::testing
