#pragma once

#include <array>
#include <cstddef>

#include "runtime/core/Vector3.h"

namespace ragshot::content {

// The bones of the 11-body human ragdoll (hips, chest, head, upper/lower arms, upper/lower legs;
// 10 joints), about 1.8 units tall, as plain data: the figure builder, the physics tests and the
// benchmark that drives the physics library directly all build the very same bodies from it.
// The hips are the root bone; every rest rotation is identity. A joint's second angle (its
// swing1 axis) is the one that cannot reach 90 degrees, so it is always the axis no pose turns
// far: for the upper arms their own length; the poses' wide swings (arms forward, up, down) go
// on the twist and swing2 axes, and every held pose lies within its joints' limits.
struct HumanoidBone {
  const char* name;
  int parent;            // index of the parent bone, -1 for the hips
  rt::Vector3 localPos;  // rest offset from the parent bone (all rest rotations are identity)
  enum class Shape { Box, Sphere, Capsule } shape;
  rt::Vector3 center;
  rt::Vector3 size;  // box
  float radius, height;
  int direction;
  float mass;
  // Joint to the parent, anchored at this bone's origin.
  rt::Vector3 axis, swingAxis;
  float lowTwist, highTwist, swing1, swing2;
};

inline const std::array<HumanoidBone, 11>& HumanoidBones() {
  using S = HumanoidBone::Shape;
  static const std::array<HumanoidBone, 11> bones = {{
      {"Hips",
       -1,
       {0, 0, 0},
       S::Box,
       {0, 0, 0},
       {0.32f, 0.2f, 0.2f},
       0,
       0,
       0,
       3,
       {},
       {},
       0,
       0,
       0,
       0},
      {"Chest",
       0,
       {0, 0.12f, 0},
       S::Box,
       {0, 0.17f, 0},
       {0.34f, 0.32f, 0.2f},
       0,
       0,
       0,
       3,
       {1, 0, 0},
       {0, 0, 1},
       -25,
       30,
       10,
       20},
      {"Head",
       1,
       {0, 0.36f, 0},
       S::Sphere,
       {0, 0.11f, 0},
       {},
       0.11f,
       0,
       0,
       1,
       {1, 0, 0},
       {0, 0, 1},
       -40,
       30,
       25,
       45},
      {"LeftArm",
       1,
       {-0.2f, 0.28f, 0},
       S::Capsule,
       {-0.14f, 0, 0},
       {},
       0.05f,
       0.3f,
       0,
       1,
       {0, -1, 0},
       {-1, 0, 0},
       -105,
       55,
       45,
       90},
      {"LeftForeArm",
       3,
       {-0.3f, 0, 0},
       S::Capsule,
       {-0.13f, 0, 0},
       {},
       0.045f,
       0.28f,
       0,
       1,
       {0, 1, 0},
       {0, 0, 1},
       -10,
       145,
       0,
       0},
      {"RightArm",
       1,
       {0.2f, 0.28f, 0},
       S::Capsule,
       {0.14f, 0, 0},
       {},
       0.05f,
       0.3f,
       0,
       1,
       {0, 1, 0},
       {1, 0, 0},
       -105,
       55,
       45,
       90},
      {"RightForeArm",
       5,
       {0.3f, 0, 0},
       S::Capsule,
       {0.13f, 0, 0},
       {},
       0.045f,
       0.28f,
       0,
       1,
       {0, 1, 0},
       {0, 0, 1},
       -145,
       10,
       0,
       0},
      {"LeftUpLeg",
       0,
       {-0.1f, -0.1f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.07f,
       0.44f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -85,
       50,
       45,
       30},
      {"LeftLeg",
       7,
       {0, -0.44f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.06f,
       0.42f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -5,
       85,
       0,
       0},
      {"RightUpLeg",
       0,
       {0.1f, -0.1f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.07f,
       0.44f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -85,
       50,
       45,
       30},
      {"RightLeg",
       9,
       {0, -0.44f, 0},
       S::Capsule,
       {0, -0.21f, 0},
       {},
       0.06f,
       0.42f,
       1,
       1.5f,
       {1, 0, 0},
       {0, 0, 1},
       -5,
       85,
       0,
       0},
  }};
  return bones;
}

// Rest position of a bone relative to the hips.
inline rt::Vector3 HumanoidRestOffset(int bone) {
  rt::Vector3 p;
  for (int b = bone; b >= 0; b = HumanoidBones()[static_cast<size_t>(b)].parent)
    p += HumanoidBones()[static_cast<size_t>(b)].localPos;
  return p;
}

}  // namespace ragshot::content
