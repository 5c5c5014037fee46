#pragma once

#include <vector>

#include "game/core/LiveHandle.h"

namespace ragshot::engine::DI {

// The registered objects of type TType, in registration order.
template <class TType>
class ObjectsPovider {
 public:
  static inline std::vector<core::LiveHandle<TType>> Values;
};

}  // namespace ragshot::engine::DI
