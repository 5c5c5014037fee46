/*
 * Follows a shot from firing to the miss: speed, checkpoints, time scale, trail and animated pose.
 * ProbeBullet notes the remaining distance at each checkpoint before the real handler runs, and
 * the tests compare those notes with the thresholds after stepping the world. Whether the camera
 * follows the shot is passed to Fire and decides if the half-way and close checkpoints happen at
 * all. The last test needs no flight and checks the static rule for what an aiming ray counts as a
 * hit.
 */
#include <gtest/gtest.h>

#include "game/character/ShotFixture.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/animation/AnimationClip.h"
#include "runtime/animation/Animator.h"
#include "runtime/physics/Physics.h"

namespace ragshot {
namespace {

using rt::Vector3;
using test::ProbeBullet;
using test::ShotScene;

// Checkpoints fire on the first step that leaves less than the given distance; the flight
// covers 1 unit per physics step (50 units/s at 0.02 s).
void ExpectFiredJustBelow(float left, float threshold, const char* what) {
  // Together the two checks accept one step's worth of distance: for threshold 20 the remaining
  // distance must be from 19 up to but not including 20. The 1e-3 allows for float drift.
  EXPECT_LT(left, threshold) << what;
  EXPECT_GE(left + 1.0f + 1e-3f, threshold) << what;
}

TEST(ShotFlight, FollowedShotSlowsAtHalfWayAndPassesEachCheckpointOnce) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, true);
  EXPECT_TRUE(b->isShoted());
  EXPECT_FLOAT_EQ(b->firingDistance(), 40);
  // The miss is the last checkpoint, so waiting for it means the earlier ones have had their
  // chance.
  ASSERT_TRUE(s.w.StepUntil([&] { return b->misses > 0; }, 2000));

  ExpectFiredJustBelow(b->halfLeft, 20, "half way");
  ExpectFiredJustBelow(b->closeLeft, 8, "close");
  ExpectFiredJustBelow(b->missLeft, 2, "miss");
  EXPECT_FLOAT_EQ(b->halfScale, 0.2f);
  EXPECT_TRUE(b->isFlightHalf);
  EXPECT_TRUE(b->isFlightClose);
  // Nothing in this scene restores the time scale; the camera and the player do.
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 0.2f);

  // The miss sends it on 200 units along its own forward, and it keeps flying.
  const float missZ = 40 - b->missLeft;
  // The new target counts from where the miss happened, not from the old target: with 1 unit left
  // the human is at z 39 and the target moves to 239.
  EXPECT_NEAR(b->targetPos().z, missZ + 200, 1e-3f);
  EXPECT_NEAR(b->targetPos().x, 0, 1e-4f);
  EXPECT_NEAR(b->targetPos().y, 1, 1e-4f);
  s.w.StepSeconds(1);
  EXPECT_GT(b->transform()->position().z, 40.5f);
  // The count stays at one although the human has passed the old target, so the miss does not
  // repeat.
  EXPECT_EQ(b->misses, 1);
  EXPECT_FALSE(b->isRagdoll);
}

TEST(ShotFlight, UnfollowedShotHasNoCheckpointsButTheMiss) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step();
  ShotScene::Fire(b, {0, 1, 40}, false);
  ASSERT_TRUE(s.w.StepUntil([&] { return b->misses > 0; }, 2000));
  // The probes start at -1 and a remaining distance cannot be negative, so a value below zero
  // means the checkpoint never ran.
  EXPECT_LT(b->halfLeft, 0);
  EXPECT_LT(b->closeLeft, 0);
  EXPECT_FALSE(b->isFlightHalf);
  ExpectFiredJustBelow(b->missLeft, 2, "miss");
  EXPECT_FLOAT_EQ(rt::Time::timeScale(), 1);
}

TEST(ShotFlight, FliesFiftyUnitsPerSecondOfGameTimeStraightAtTheTarget) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  s.w.Step();
  ShotScene::Fire(b, {30, 1, 40}, false);  // 50 units away
  EXPECT_EQ(b->transform()->parent(), nullptr);
  s.w.StepSeconds(0.5);
  const Vector3 p = b->transform()->position();
  // Half a second at 50 units/s is 25 units; the tolerance is one physics step of 1 unit plus a
  // little rounding.
  EXPECT_NEAR(Vector3::Distance(p, {0, 1, 0}), 25, 1.01f);
  // On the line to the target.
  EXPECT_NEAR(p.x / p.z, 30.0f / 40.0f, 1e-4f);
  // Half speed in half time.
  TimeManager::SetTimeScale(0.5f);
  const Vector3 before = b->transform()->position();
  // The stepped 0.6 s count as 0.3 s of game time at scale 0.5, which gives 15 units.
  s.w.StepSeconds(0.6);
  EXPECT_NEAR(Vector3::Distance(b->transform()->position(), before), 15, 1.01f);
}

// One row: how many enemies live, whether the shot is followed, how far it moves in its first
// step, and whether the trail shows on firing.
struct LastShotCase {
  int enemiesAlive;
  bool followed;
  float expectedStep;
  bool waveShown;
};

TEST(ShotFlight, LastFollowedShotFollowsTheSpeedCurveAndShowsNoTrail) {
  for (const LastShotCase& c :
       {LastShotCase{1, true, 0.5f, false}, LastShotCase{1, false, 1.0f, false},
        LastShotCase{2, true, 1.0f, true}}) {
    SCOPED_TRACE(testing::Message() << "alive " << c.enemiesAlive << " followed " << c.followed);
    ShotScene s;
    // Replaces the three enemies set by ShotScene, and must come before firing, when the trail is
    // shown or withheld.
    EnemyCounter::Initialize(c.enemiesAlive);
    ProbeBullet* b = s.MakeBullet({0, 1, 0});
    // A constant 0.5 makes the curve visible in a single step: 0.5 units where it applies, the
    // usual 1 unit where it does not.
    b->_lastShootSpeed = rt::AnimationCurve::Constant(0, 1, 0.5f);
    s.w.Step();
    ShotScene::Fire(b, {0, 1, 40}, c.followed);
    EXPECT_EQ(b->_wave->activeSelf(), c.waveShown);
    ASSERT_TRUE(s.w.StepUntil([&] { return b->transform()->position().z > 0; }, 10));
    EXPECT_NEAR(b->transform()->position().z, c.expectedStep, 1e-4f);
    // The trail goes at half way.
    s.w.StepUntil([&] { return b->isFlightHalf; }, 600);
    // The wait above is not asserted because an unfollowed shot never reaches the half-way state.
    // In that row the trail was hidden from the start.
    EXPECT_FALSE(b->_wave->activeSelf());
  }
}

// Two one-second clips that turn the hips from 0 to 90 degrees. The motion is the same in both, so
// tests tell the poses apart by state name.
std::shared_ptr<rt::AnimatorController> TwoPoses() {
  auto controller = std::make_shared<rt::AnimatorController>("Poses");
  controller->AddLayer("Base Layer");
  for (const char* name : {"PoseA", "PoseB"}) {
    auto clip = std::make_shared<rt::AnimationClip>(name, 1.0f, false);
    clip->AddRotationKey("Hips", 0, rt::Quaternion::identity());
    clip->AddRotationKey("Hips", 1, rt::Quaternion::Euler(90, 0, 0));
    controller->AddState(0, name, clip);
  }
  return controller;
}

TEST(ShotFlight, PoseHoldsStillAQuarterSecondAfterEachChange) {
  ShotScene s;
  ProbeBullet* b = s.MakeBullet({0, 1, 0});
  auto* animator = b->gameObject()->AddComponent<rt::Animator>();
  animator->SetRuntimeAnimatorController(TwoPoses());
  b->_animator = animator;
  // MakeBullet already ran Initialize, but before the animator was attached; this second call is
  // the one that starts the pose on it.
  b->Initialize({0, 1, 0}, "PoseB");
  s.w.Step();
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("PoseB"));
  EXPECT_FLOAT_EQ(animator->speed(), 1);
  // Past the quarter second, so the pose must have frozen by now.
  s.w.StepSeconds(0.3);
  EXPECT_FLOAT_EQ(animator->speed(), 0);

  // The pose signal reaches every live human; it cross-fades and freezes again.
  MainGameplayDelegats::InvokeChangePose("PoseA");
  EXPECT_FLOAT_EQ(animator->speed(), 1);
  s.w.StepSeconds(0.1);
  EXPECT_FLOAT_EQ(animator->speed(), 1);
  // 0.1 s after the change the pose still played; this brings the total to 0.3 s, past the quarter
  // second again.
  s.w.StepSeconds(0.2);
  EXPECT_FLOAT_EQ(animator->speed(), 0);
  // Freezing can catch the cross-fade midway, when PoseA is still the next state rather than the
  // current one.
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("PoseA") ||
              animator->GetNextAnimatorStateInfo(0).IsName("PoseA"));

  // A disabled human no longer listens.
  b->SetEnabled(false);
  MainGameplayDelegats::InvokeChangePose("PoseB");
  EXPECT_FLOAT_EQ(animator->speed(), 0);
}

TEST(ShotFlight, HalfWayReplaysThePoseFasterOnShorterShots) {
  // The expected speeds are 0.6336 for 40 units and 1.2672 for 20: half the distance, twice the
  // speed.
  for (float distance : {40.0f, 20.0f}) {
    ShotScene s;
    ProbeBullet* b = s.MakeBullet({0, 1, 0});
    auto* animator = b->gameObject()->AddComponent<rt::Animator>();
    animator->SetRuntimeAnimatorController(TwoPoses());
    b->_animator = animator;
    b->Initialize({0, 1, 0}, "PoseA");
    // Long enough for the pose to freeze about a quarter of the way through its one-second clip.
    // The 0.75 checked below therefore cannot come from ordinary playback and must come from the
    // half-way replay.
    s.w.StepSeconds(0.5);
    ShotScene::Fire(b, {0, 1, distance}, true);
    ASSERT_TRUE(s.w.StepUntil([&] { return b->isFlightHalf; }, 600));
    // 21.12 / 0.55 / 40 x 26.4 / distance, without a settings asset.
    EXPECT_NEAR(animator->speed(), 21.12f / 0.55f / 40.0f * 26.4f / distance, 1e-4f);
    EXPECT_GE(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
  }
}

TEST(ShotFlight, AimingRayAtAnObjectAtTheWorldOriginCountsAsAMiss) {
  test::TestWorld w;
  rt::GameObject* atOrigin = test::ShotScene::MakeWall({0, 0, 0}, 8);
  rt::GameObject* elsewhere = test::ShotScene::MakeWall({0, 0, 5}, 8);
  rt::RaycastHit hit;
  hit.collider = atOrigin->GetComponent<rt::Collider>();
  hit.transform = atOrigin->transform();
  EXPECT_FALSE(ShootingObject::CountsAsHit(true, hit));
  hit.collider = elsewhere->GetComponent<rt::Collider>();
  hit.transform = elsewhere->transform();
  EXPECT_TRUE(ShootingObject::CountsAsHit(true, hit));
  EXPECT_FALSE(ShootingObject::CountsAsHit(false, hit));
  // A claimed hit with an empty RaycastHit is still a miss, so the flag alone is not enough.
  EXPECT_FALSE(ShootingObject::CountsAsHit(true, rt::RaycastHit{}));
}

}  // namespace
}  // namespace ragshot
