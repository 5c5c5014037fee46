/*
 * Pops up the key counter whenever a positive key amount is reported. _newKeys counts the hide
 * timers still running, so only the last one to end closes the panel.
 */
#include "game/main/ui/FoundKeyPanel.h"

#include "game/main/GameData.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Toggle.h"

namespace ragshot::main::ui {

void FoundKeyPanel::Awake() {
  if (!_gameData) return;
  _gameData->Subscribe(this);
  subscribed_ = true;
}

void FoundKeyPanel::OnDestroy() {
  if (subscribed_ && _gameData) _gameData->Unsubscribe(this);
  subscribed_ = false;
}

void FoundKeyPanel::KeyAmountUpdated(int amount) {
  if (amount <= 0) return;  // keys spent: nothing to celebrate
  for (size_t i = 0; i < _keys.size(); ++i)
    if (_keys[i]) _keys[i]->SetIsOn(static_cast<int>(i) < amount);
  if (_newKeys == 0 && _keyPanel) _keyPanel->SetActive(true);
  ++_newKeys;
  StartRoutine(HideLater());
}

rt::Routine FoundKeyPanel::HideLater() {
  co_await rt::WaitForSeconds(kShowSeconds);
  // Two keys a second apart start two timers: the first to end leaves 1 and the panel stays, the
  // second reaches 0 and hides it.
  if (--_newKeys <= 0) {
    _newKeys = 0;
    if (_keyPanel) _keyPanel->SetActive(false);
  }
}

}  // namespace ragshot::main::ui
