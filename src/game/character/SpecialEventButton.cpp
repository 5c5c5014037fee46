/*
 * Spends the button first, then plays its listed events from a routine, waiting before each one.
 */
#include "game/character/SpecialEventButton.h"

#include "game/props/SpecialEvent.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

bool SpecialEventButton::isArmed() const {
  rt::GameObject* on = _buttonOn.get();
  return on && on->activeInHierarchy();
}

void SpecialEventButton::MakeAction() {
  if (!isArmed()) return;
  // Switched off before the routine starts, so another touch during the run fails isArmed().
  _buttonOn->SetActive(false);
  StartRoutine(Run());
}

rt::Routine SpecialEventButton::Run() {
  while (_indexer < static_cast<int>(_executions.size())) {
    co_await rt::WaitForSeconds(_delay);
    SpecialEvent* event = _executions[static_cast<size_t>(_indexer)].get();
    if (event && !event->isExecuted()) event->Execute();
    // A null entry is passed over too, after its delay.
    ++_indexer;
  }
}

}  // namespace ragshot
