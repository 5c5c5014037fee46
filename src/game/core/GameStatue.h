#pragma once

#include "game/core/GameEvent.h"
#include "game/core/IGameStatue.h"

namespace ragshot::core {

// A state that tells every listener of interface T. All states of the same T share one static
// listener list, which outlives scenes.
template <class T>
class GameStatue : public IGameStatue {
 public:
  void End() override {}
  void Start() override {}

  static void Subscribe(T* listener) { _container.Subscribe(listener); }
  static void Unsubscribe(T* listener) { _container.Unsubscribe(listener); }

 protected:
  static void Invoke(const typename events::GameEvent<T>::Action& action) {
    _container.Invoke(action);
  }

  static inline events::GameEvent<T> _container;
};

}  // namespace ragshot::core
