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

void CoinsCounter::Show(int value) {
  if (rt::Text* t = _text.get())
    t->SetText(Normalization::NormalizeScore(static_cast<float>(value)));
}

bool CoinsCounter::UpdateCount(int totalCoins, int amount) {
  rt::Text* text = _text.get();
  if (amount < 0) {
    if (text) text->StopAllRoutines();
    _totalCoins = totalCoins;
    Show(_totalCoins);
    _isCounting = false;
    return true;
  }
  _isCounting = true;
  nextTarget = totalCoins;
  step = static_cast<int>(_deltaTimeUpdate * static_cast<float>(totalCoins - _totalCoins) /
                          _timeFinished) +
         1;
  if (text) text->StartRoutine(UpdateEvery());
  return true;
}

rt::Routine CoinsCounter::UpdateEvery() {
  co_await rt::WaitForSeconds(_deltaTimeUpdate);
  _totalCoins += step;
  if (_isCounting && _totalCoins < nextTarget) {
    if (rt::Text* text = _text.get()) text->StartRoutine(UpdateEvery());
    Show(_totalCoins);
  } else {
    _totalCoins = nextTarget;
    _isCounting = false;
    Show(nextTarget);
  }
}

}  // namespace ragshot::engine
