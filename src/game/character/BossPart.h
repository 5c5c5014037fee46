#pragma once

#include "runtime/scene/Component.h"

namespace ragshot {

// A part of the boss; each strike by a fired human costs the boss a hit point.
class BossPart : public rt::Component {
 public:
  virtual void OnHit() {}
};

}  // namespace ragshot
