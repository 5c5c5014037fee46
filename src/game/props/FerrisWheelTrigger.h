#pragma once

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"

namespace ragshot {

class FerrysWheel;

// The button's way to knock a Ferris wheel loose.
class FerrisWheelTrigger : public SpecialEvent {
 public:
  void Execute() override;

  rt::Ref<FerrysWheel> _ferrysWheel;
};

}  // namespace ragshot
