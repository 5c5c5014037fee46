#pragma once

#include <string>
#include <utility>
#include <vector>

#include "content/prefabs/Humanoid.h"

namespace ragshot::content {

// The poses a fired human can fly in, beyond the base ones: each is an animator state of every
// figure's controller, and each collectible placement names one.
const std::vector<std::pair<std::string, HumanoidPose>>& FlyingPoses();
// A base or flying pose by name; empty for an unknown one.
HumanoidPose AnyHumanoidPose(const std::string& state);
bool IsHumanoidPose(const std::string& state);

}  // namespace ragshot::content
