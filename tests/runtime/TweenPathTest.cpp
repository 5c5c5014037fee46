/*
 * Checks movement along waypoint paths at two levels. The first tests query TweenPath directly,
 * mapping a fraction of the length to a point; the fixture tests then run path tweens on a
 * transform in a TestWorld, frame by frame at 1/60 s. Step counts usually run a little past the
 * nominal duration so that the final position can be checked.
 */
#include <gtest/gtest.h>

#include <vector>

#include "runtime/scene/GameObject.h"
#include "runtime/tween/PathTween.h"
#include "runtime/tween/Tweens.h"
#include "support/TestWorld.h"

namespace ragshot::rt {
namespace {

// The comparison is strict, so a tolerance of zero would fail even for equal points.
void ExpectNear(const Vector3& a, const Vector3& b, float tol, const char* what = "") {
  EXPECT_LT(Vector3::Distance(a, b), tol) << what << " got (" << a.x << ", " << a.y << ", " << a.z
                                          << ") want (" << b.x << ", " << b.y << ", " << b.z << ")";
}

// The legs are 3, 4 and 2 units long, 9 in total, which gives the ninths used as fractions below.
const std::vector<Vector3> kCorner{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}, {3, 4, 2}};

TEST(TweenPathTest, LinearPathPassesEachPointAtItsShareOfTheLength) {
  TweenPath path(kCorner, PathType::Linear, false, 10);
  EXPECT_FLOAT_EQ(path.length(), 9);
  const float at[] = {0, 3 / 9.0f, 7 / 9.0f, 1};
  for (int i = 0; i < 4; ++i) {
    EXPECT_FLOAT_EQ(path.FractionAtPoint(i), at[i]);
    ExpectNear(path.PointAt(at[i]), kCorner[static_cast<size_t>(i)], 1e-4f);
  }
  // Five units along is the whole first leg of 3 plus 2 of the second.
  ExpectNear(path.PointAt(5 / 9.0f), {3, 2, 0}, 1e-4f);
}

TEST(TweenPathTest, CurvesPassThroughTheirPointsAtEvenSpeed) {
  for (bool closed : {false, true}) {
    TweenPath path(kCorner, PathType::CatmullRom, closed, 10);
    // The count comes from the path and not from kCorner, so whatever points the path itself holds
    // when closed are checked too.
    int n = static_cast<int>(path.points().size());
    for (int i = 0; i < n; ++i)
      ExpectNear(path.PointAt(path.FractionAtPoint(i)), path.points()[static_cast<size_t>(i)],
                 1e-3f, closed ? "closed" : "open");
    // Equal fractions cover nearly equal distances.
    float first = Vector3::Distance(path.PointAt(0), path.PointAt(0.05f));
    for (float f = 0.05f; f < 0.95f; f += 0.05f)
      EXPECT_NEAR(Vector3::Distance(path.PointAt(f), path.PointAt(f + 0.05f)), first, first * 0.1f);
  }
  // A Bézier group: the point reached, then the two control points.
  TweenPath bezier({{0, 0, 0}, {3, 0, 0}, {1, 1, 0}, {2, 1, 0}}, PathType::CubicBezier, false, 20);
  // With these control points the middle of the curve is x = (0 + 3 + 6 + 3) / 8 = 1.5 and y = (3
  // + 3) / 8 = 0.75. The curve is symmetric, so half the length falls there as well.
  ExpectNear(bezier.PointAt(0.5f), {1.5f, 0.75f, 0}, 1e-3f);
  ExpectNear(bezier.PointAt(1), {3, 0, 0}, 1e-6f);
}

TEST(TweenPathTest, BezierWithLooseWaypointsIsRefusedToASmoothCurve) {
  test::TestWorld w;
  // After the start point just two waypoints remain, which can't form a group of three. The path
  // logs this and still passes through the given points.
  TweenPath path({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}}, PathType::CubicBezier, false, 10);
  EXPECT_TRUE(w.Logged("cubic Bezier path takes its waypoints in groups of three"));
  ExpectNear(path.PointAt(path.FractionAtPoint(1)), {3, 0, 0}, 1e-3f);
  ExpectNear(path.PointAt(1), {3, 4, 0}, 1e-5f);
}

class PathTweenTest : public ::testing::Test {
 protected:
  // The position is set before a tween is made, because the path begins where the mover stands.
  Transform* Make(const Vector3& p) {
    GameObject* go = GameObject::Create("mover");
    go->transform()->SetPosition(p);
    return go->transform();
  }
  test::TestWorld w;
};

TEST_F(PathTweenTest, ClosedPathComesBackToTheStart) {
  Transform* t = Make({0, 0, 0});
  int completes = 0;
  TweenHandle h = Tweens::Path(t, {{0, 0, 0}, {2, 0, 0}, {2, 0, 2}}, 1, PathType::CatmullRom)
                      ->SetClosed()
                      ->SetEase(Ease::Linear)
                      ->SetLoops(2)
                      ->OnComplete([&] { ++completes; });
  w.Step(1);
  // The first waypoint is where the mover stands; the loop adds the return leg.
  EXPECT_GT(h.PathLength(), 6.0f);
  w.Step(29);
  EXPECT_GT(Vector3::Distance(t->position(), Vector3::zero()), 1.0f);
  w.Step(100);
  EXPECT_EQ(completes, 1);
  ExpectNear(t->position(), Vector3::zero(), 1e-5f);
}

TEST_F(PathTweenTest, LookAheadFacesAlongThePath) {
  Transform* t = Make({0, 0, 0});
  Tweens::Path(t, {{10, 0, 0}, {10, 0, 10}}, 2, PathType::Linear, PathMode::Full3D)
      ->SetLookAt(0.1f)
      ->SetEase(Ease::Linear);
  // The path is 20 units in 2 s, so 12 frames cover 2 units of the first 10-unit leg.
  w.Step(12);  // on the first leg
  EXPECT_LT(Vector3::Angle(t->forward(), Vector3::right()), 1);
  w.Step(60);  // on the second leg
  EXPECT_LT(Vector3::Angle(t->forward(), Vector3::forward()), 1);
  w.Step(60);  // at the end nothing is ahead: the last heading stays
  ExpectNear(t->position(), {10, 0, 10}, 1e-5f);
  EXPECT_LT(Vector3::Angle(t->forward(), Vector3::forward()), 1);

  // Top-down paths turn about the up axis only.
  Transform* flat = Make({0, 0, 0});
  // The target also climbs 3 units, yet the heading must stay level along x.
  Tweens::Path(flat, {{4, 3, 0}}, 1, PathType::Linear, PathMode::TopDown2D)->SetLookAt(0.2f);
  w.Step(10);
  EXPECT_LT(Vector3::Angle(flat->forward(), Vector3::right()), 1);
}

TEST_F(PathTweenTest, SpeedBasedPathTakesLengthOverSpeed) {
  Transform* t = Make({0, 0, 0});
  TweenHandle h = Tweens::Path(t, {{3, 0, 0}, {3, 4, 0}, {3, 4, 2}}, 3)  // 3 units per second
                      ->SetSpeedBased()
                      ->SetEase(Ease::Linear);
  w.Step(1);
  // The third argument acts as a speed here, so the duration becomes 9 units / 3 = 3 s. It is read
  // after one frame has run.
  EXPECT_FLOAT_EQ(h.duration(), 3);
  w.Step(59);  // one second: 3 units along, at the first corner
  // One frame covers 3/60 = 0.05 units, so the tolerance allows about one frame of slack.
  ExpectNear(t->position(), {3, 0, 0}, 0.06f);
  w.Step(121);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(t->position(), Vector3(3, 4, 2));
}

TEST_F(PathTweenTest, IncrementalLoopsCarryOnFromTheEnd) {
  Transform* t = Make({0, 0, 0});
  Tweens::Path(t, {{1, 0, 0}, {1, 0, 1}}, 0.5f)
      ->SetLoops(3, LoopType::Incremental)
      ->SetEase(Ease::Linear);
  w.Step(100);
  // Every lap starts where the last one ended and adds (1, 0, 1), so three laps reach (3, 0, 3).
  // They take 90 of the 100 frames.
  ExpectNear(t->position(), {3, 0, 3}, 1e-5f);
}

}  // namespace
}  // namespace ragshot::rt
