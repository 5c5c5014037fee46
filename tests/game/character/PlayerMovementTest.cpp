/*
 * Checks how CharacterMovement turns pointer movement into yaw and pitch on a transform. Each test
 * sets up a pivot, calls Rotate once and reads the local Euler angles back. Angles are compared in
 * the 0 to 360 range, where a turn to the left or upwards reads as just under 360.
 */
#include <gtest/gtest.h>

#include "game/character/CharacterMovement.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot::test {
namespace {

struct YawCase {
  float from, dx, expected;
};

// H = 30: the yaw keeps within 30 degrees either side of the rest direction.
class PlayerYawClamp : public ::testing::TestWithParam<YawCase> {};

TEST_P(PlayerYawClamp, EndsAt) {
  TestWorld w;
  rt::Transform* t = rt::GameObject::Create("Pivot")->transform();
  t->SetLocalEulerAngles({0, GetParam().from, 0});
  // The arguments are the pitch limit, the yaw limit, the sensitivity and the pivot. At
  // sensitivity 1 a movement of 1 turns by 1 degree.
  CharacterMovement movement(10, 30, 1, t);
  movement.Rotate(GetParam().dx, 0);
  float yaw = t->localEulerAngles().y;
  // 360 and 0 are the same direction.
  EXPECT_NEAR(std::fmod(yaw + 360.0f, 360.0f), std::fmod(GetParam().expected + 360.0f, 360.0f),
              1e-3);
}

// Landing angles past the half turn go to the left limit, whichever way the drag went: 20 + 200 =
// 220 reads as -140, so it ends at 330 and not at 30.
INSTANTIATE_TEST_SUITE_P(Table, PlayerYawClamp,
                         ::testing::Values(YawCase{0, 10, 10}, YawCase{0, 30, 30},
                                           YawCase{0, 45, 30},       // stops at +H
                                           YawCase{25, 20, 30},      //
                                           YawCase{0, -10, 350},     //
                                           YawCase{0, -45, 330},     // stops at -H
                                           YawCase{340, -25, 330},   //
                                           YawCase{350, -120, 330},  // lands on 230: snaps
                                           YawCase{20, 200, 330},    // lands on 220: snaps
                                           YawCase{330, 20, 350},    //
                                           YawCase{340, 30, 0}));    // past 360: back at rest

struct PitchCase {
  float from, dy, expected;  // engine angles (0..360)
};

class PlayerPitch : public ::testing::TestWithParam<PitchCase> {};

TEST_P(PlayerPitch, WrapsThenClamps) {
  TestWorld w;
  rt::Transform* t = rt::GameObject::Create("Pivot")->transform();
  // The yaw of 10 is there to show that a pitch change leaves it alone.
  t->SetLocalEulerAngles({GetParam().from, 10, 0});
  CharacterMovement movement(15, 30, 1, t);
  movement.Rotate(0, GetParam().dy);
  rt::Vector3 e = t->localEulerAngles();
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), GetParam().expected, 1e-3);
  EXPECT_NEAR(e.y, 10, 1e-3) << "pitch leaves the yaw alone";
  EXPECT_NEAR(std::fmod(e.z + 360.0f, 360.0f), 0, 1e-3);
}

// The vertical sign is flipped, so a negative dy raises the pitch angle. From 350, read as -10, a
// dy of 10 gives -20, which clamps to -15 and reads as 345.
INSTANTIATE_TEST_SUITE_P(Table, PlayerPitch,
                         ::testing::Values(PitchCase{350, 0, 350},  // reads as -10: kept
                                           PitchCase{0, -10, 10},   // dragging down looks down
                                           PitchCase{0, -40, 15},   // clamped at +V
                                           PitchCase{0, 40, 345},   // clamped at -V
                                           PitchCase{350, 10, 345}, PitchCase{350, -20, 10}));

TEST(PlayerMovement, SensitivityScalesThePointerMovement) {
  TestWorld w;
  rt::Transform* t = rt::GameObject::Create("Pivot")->transform();
  CharacterMovement movement(15, 30, 0.2f, t);
  // 50 * 0.2 gives a yaw of 10, and -25 * 0.2 gives -5, flipped to a pitch of 5. Neither reaches
  // its limit, so clamping cannot hide a wrong scale.
  movement.Rotate(50, -25);
  EXPECT_NEAR(t->localEulerAngles().y, 10, 1e-3);
  EXPECT_NEAR(t->localEulerAngles().x, 5, 1e-3);
}

}  // namespace
}  // namespace ragshot::test
