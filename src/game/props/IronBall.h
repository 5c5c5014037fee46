#pragma once

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class Rigidbody;
}

namespace ragshot {

// A heavy ball held up until its button runs it: then it drops and rolls on.
class IronBall : public SpecialEvent {
 public:
  void Execute() override;

  rt::Ref<rt::Rigidbody> _rigidbody;
};

}  // namespace ragshot
