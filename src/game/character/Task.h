#pragma once

#include <memory>
#include <vector>

#include "runtime/animation/AnimationClip.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Transform.h"

namespace ragshot::character {

// One step of an enemy's route: run through the points, then play the clip's state.
struct Task {
  std::vector<rt::Ref<rt::Transform>> Path;
  // Its name is the animator state played when the run ends.
  std::shared_ptr<rt::AnimationClip> Animation;
  float Duration = 1;
};

}  // namespace ragshot::character
