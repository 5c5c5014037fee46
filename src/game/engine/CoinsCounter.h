#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/routine/Routine.h"

namespace ragshot::rt {
class Text;
}

namespace ragshot::engine {

// Counts a balance label up to a new total in ticks; a subtraction makes it jump.
class CoinsCounter {
 public:
  CoinsCounter(rt::Text* text, int totalCoins, float timeFinished, float deltaTimeUpdate);
  // Stops the ticks it left running on the label: they point back at this counter.
  virtual ~CoinsCounter();
  CoinsCounter(const CoinsCounter&) = delete;
  CoinsCounter& operator=(const CoinsCounter&) = delete;

  virtual bool UpdateCount(int totalCoins, int amount);
  bool isCounting() const { return _isCounting; }
  int shownValue() const { return _totalCoins; }

 protected:
  virtual rt::Routine UpdateEvery();

 private:
  void Show(int value);
  void StartTick(rt::Text* text);
  std::vector<rt::RoutineHandle> ticks_;
  rt::Ref<rt::Text> _text;
  int _totalCoins;
  float _timeFinished;
  float _deltaTimeUpdate;
  int nextTarget = 0;
  int step = 0;
  bool _isCounting = false;
};

}  // namespace ragshot::engine
