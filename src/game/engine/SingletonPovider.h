#pragma once

#include "game/core/LiveHandle.h"

namespace ragshot::engine::DI {

// The single registered object of type T; a destroyed scene object reads as empty.
template <class T>
class SingletonPovider {
 public:
  static inline core::LiveHandle<T> value;
};

}  // namespace ragshot::engine::DI
