#pragma once

#include "runtime/scene/Component.h"

namespace ragshot {

// A zone that loses the level when a live character walks into it.
class LevelFailedTrigger : public rt::Component {
 public:
  void OnTriggerEnter(rt::Collider* other) override;
};

}  // namespace ragshot
