/*
 * Animates a number label by chaining short routines on the label itself. An update with a
 * non-negative amount sets a target and a step and starts a tick; each tick waits, advances the
 * shown value and starts the next one until the target is reached. A negative amount cancels the
 * ticks and shows the new total at once.
 */
#include "game/engine/CoinsCounter.h"

#include "game/engine/Normalization.h"
#include "runtime/ui/Text.h"

namespace ragshot::engine {

CoinsCounter::CoinsCounter(rt::Text* text, int totalCoins, float timeFinished,
                           float deltaTimeUpdate)
    : _text(text),
      _totalCoins(totalCoins),
      _timeFinished(timeFinished),
      _deltaTimeUpdate(deltaTimeUpdate) {}

CoinsCounter::~CoinsCounter() {
  rt::Text* text = _text.get();
  if (!text) return;
  for (rt::RoutineHandle& h : ticks_)
    if (h.running()) text->StopRoutine(h);
}

void CoinsCounter::StartTick(rt::Text* text) {
  // Each tick is a new routine, so finished handles are dropped here to keep the list short.
  std::erase_if(ticks_, [](const rt::RoutineHandle& h) { return !h.running(); });
  ticks_.push_back(text->StartRoutine(UpdateEvery()));
}

void CoinsCounter::Show(int value) {
  if (rt::Text* t = _text.get())
    t->SetText(Normalization::NormalizeScore(static_cast<float>(value)));
}

bool CoinsCounter::UpdateCount(int totalCoins, int amount) {
  rt::Text* text = _text.get();
  if (amount < 0) {
    // A tick left waiting would move the label again after the jump.
    if (text) text->StopAllRoutines();
    _totalCoins = totalCoins;
    Show(_totalCoins);
    _isCounting = false;
    return true;
  }
  _isCounting = true;
  nextTarget = totalCoins;
  // Going from 100 to 200 in 1 s with 0.05 s ticks gives 5 + 1 = 6 per tick. The extra 1 keeps a
  // small rise from getting a step of 0.
  step = static_cast<int>(_deltaTimeUpdate * static_cast<float>(totalCoins - _totalCoins) /
                          _timeFinished) +
         1;
  if (text) StartTick(text);
  return true;
}

rt::Routine CoinsCounter::UpdateEvery() {
  co_await rt::WaitForSeconds(_deltaTimeUpdate);
  _totalCoins += step;
  if (_isCounting && _totalCoins < nextTarget) {
    if (rt::Text* text = _text.get()) StartTick(text);
    Show(_totalCoins);
  } else {
    // The last step may pass the target (196 + 6 = 202 for 200), so the value lands on it exactly.
    _totalCoins = nextTarget;
    _isCounting = false;
    Show(nextTarget);
  }
}

}  // namespace ragshot::engine
