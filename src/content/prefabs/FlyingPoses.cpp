/*
 * Holds a fixed table of named bone rotations and looks poses up by name across it and the base
 * poses. The lookup and the name check share one rule: an empty pose means the name is unknown.
 */
#include "content/prefabs/FlyingPoses.h"

namespace ragshot::content {

// Rotations are local, so they add up down the bone chain: in FlyKick the hips' 70 and the chest's
// -20 leave the chest pitched 50 degrees, and the left thigh's -80 brings it to about -10. A new
// pose must stay within the limits in HumanoidBones(); that thigh's twist, for one, runs from -85
// to 50.
const std::vector<std::pair<std::string, HumanoidPose>>& FlyingPoses() {
  // Lying along the flight like the base poses (hips pitched forward), each with its own
  // silhouette so the icons tell them apart.
  static const std::vector<std::pair<std::string, HumanoidPose>> poses = {
      {"FlyDiver",
       {{"Hips", {90, 0, 0}},
        {"Head", {-30, 0, 0}},
        {"LeftArm", {0, 0, 80}},
        {"RightArm", {0, 0, -80}},
        {"LeftUpLeg", {0, 0, -2}},
        {"RightUpLeg", {0, 0, 2}}}},
      {"FlyPunch",
       {{"Hips", {90, 0, 0}},
        {"Head", {-25, 0, 0}},
        {"RightArm", {0, 0, 85}},
        {"LeftArm", {0, 0, 70}},
        {"LeftForeArm", {0, 120, 0}},
        {"LeftUpLeg", {10, 0, -4}},
        {"RightUpLeg", {-25, 0, 4}},
        {"RightLeg", {60, 0, 0}}}},
      {"FlyKick",
       {{"Hips", {70, 0, 0}},
        {"Chest", {-20, 0, 0}},
        {"Head", {-10, 0, 0}},
        {"LeftArm", {0, 0, 30}},
        {"RightArm", {0, 0, -30}},
        {"LeftUpLeg", {-80, 0, -4}},
        {"RightUpLeg", {20, 0, 4}},
        {"RightLeg", {70, 0, 0}}}},
      {"FlyFlex",
       {{"Hips", {90, 0, 0}},
        {"Head", {-25, 0, 0}},
        {"LeftArm", {-40, 0, 0}},
        {"RightArm", {-40, 0, 0}},
        {"LeftForeArm", {0, 110, 0}},
        {"RightForeArm", {0, -110, 0}},
        {"LeftUpLeg", {0, 0, -12}},
        {"RightUpLeg", {0, 0, 12}}}},
      {"FlyRunner",
       {{"Hips", {80, 0, 0}},
        {"Head", {-20, 0, 0}},
        {"LeftArm", {0, -50, 75}},
        {"RightArm", {0, 50, -75}},
        {"LeftForeArm", {0, 60, 0}},
        {"RightForeArm", {0, -60, 0}},
        {"LeftUpLeg", {-60, 0, 0}},
        {"LeftLeg", {80, 0, 0}},
        {"RightUpLeg", {35, 0, 0}},
        {"RightLeg", {30, 0, 0}}}},
      {"FlyStarfish",
       {{"Hips", {90, 0, 0}},
        {"Head", {-20, 0, 0}},
        {"LeftArm", {0, 0, 40}},
        {"RightArm", {0, 0, -40}},
        {"LeftUpLeg", {0, 0, -40}},
        {"RightUpLeg", {0, 0, 40}}}},
  };
  // Built on the first call and kept until the program ends, so callers may hold the reference.
  return poses;
}

// Base poses are asked first, so a table entry reusing a base name would never be found here.
HumanoidPose AnyHumanoidPose(const std::string& state) {
  HumanoidPose base = BaseHumanoidPose(state);
  if (!base.empty()) return base;
  for (const auto& [name, pose] : FlyingPoses())
    if (name == state) return pose;
  // A table entry without bones would look just like this miss.
  return {};
}

bool IsHumanoidPose(const std::string& state) { return !AnyHumanoidPose(state).empty(); }

}  // namespace ragshot::content
