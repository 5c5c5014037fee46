/*
 * Links input field 0 to the coin balance; without coins data the field reads 0 and saving does
 * nothing.
 */
#include "game/main/testing/InputFieldAddMoney.h"

#include "game/engine/CoinsData.h"

namespace ragshot::main::testing {

int32_t InputFieldAddMoney::GetValue(int idField) {
  if (idField != 0) OutOfRange("idField");
  return _coins ? _coins->totalCoins() : 0;
}

void InputFieldAddMoney::ExecuteSettings() {
  if (_coins) _coins->AddCoins(ReadInputs(0));
}

}  // namespace ragshot::main::testing
