#pragma once

#include <vector>

#include "game/props/SpecialEvent.h"
#include "runtime/core/Object.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// A loaded spring: run, its coils straighten to the spring's own rotation and its hitting part
// shoots out to the destination point, both with an elastic overshoot.
class Spring : public SpecialEvent {
 public:
  void Awake() override;
  void Execute() override;
  void PlayTween();

  std::vector<rt::Ref<rt::Transform>> _springParts;
  rt::Ref<rt::Transform> _hittingPart;
  float _duration = 15;
  rt::Ref<rt::Transform> _destinationPoint;
  std::vector<rt::TweenHandle> _tweens;
};

}  // namespace ragshot
