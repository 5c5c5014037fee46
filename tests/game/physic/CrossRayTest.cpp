/*
 * Casts a ray from a camera through a screen point onto an axis-aligned plane and checks where
 * they meet. The fixture fixes the screen at 540 by 960, so its centre pixel looks straight along
 * the camera's forward vector and the expected points can be worked out by hand. The tests cover a
 * hit, a miss that must keep the old point, and the plane's independence from later setter calls.
 */
#include <gtest/gtest.h>

#include "game/physic/CrossRay.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using physic::CrossRay;
using physic::NormalAxis;
using rt::Vector3;

struct CrossRays : ::testing::Test {
  test::TestWorld w;
  rt::Camera* camera = nullptr;
  CrossRays() {
    rt::Input::SetScreenSize(540, 960);
    camera = rt::GameObject::Create("Main Camera")->AddComponent<rt::Camera>();
  }
  void Aim(Vector3 position, Vector3 forward) {
    camera->transform()->SetPosition(position);
    camera->transform()->SetForward(forward);
  }
  static constexpr Vector3 kCentre{270, 480, 0};
};

TEST_F(CrossRays, MeetsItsPlaneAhead) {
  struct Case {
    const char* name;
    NormalAxis axis;
    float offset;
    Vector3 from, forward, want;
  };
  for (const Case& c : {
           // A horizontal plane lies at y = offset. From y 10 the ray falls 8 units to reach y 2
           // and, at equal forward speed, travels 8 along z.
           Case{"floor below", NormalAxis::Horizontal, 2, {0, 10, 0}, {0, -1, 1}, {0, 2, 8}},
           Case{"wall ahead", NormalAxis::Vertical, -30, {1, 1, 0}, {0, 0, 1}, {1, 1, 30}},
           Case{"wall behind the origin side",
                NormalAxis::Vertical,
                5,
                {0, 0, 10},
                {0, 0, -1},
                {0, 0, -5}},
       }) {
    SCOPED_TRACE(c.name);
    Aim(c.from, c.forward);
    CrossRay ray(camera, c.axis, c.offset);
    ray.ThrowRaycast(kCentre);
    ASSERT_TRUE(ray.isReached());
    EXPECT_NEAR(ray.point().x, c.want.x, 1e-3f);
    EXPECT_NEAR(ray.point().y, c.want.y, 1e-3f);
    EXPECT_NEAR(ray.point().z, c.want.z, 1e-3f);
  }
}

TEST_F(CrossRays, ParallelOrAwayLeavesItUnreachedAndThePointAlone) {
  struct Case {
    const char* name;
    NormalAxis axis;
    Vector3 from, forward;
  };
  for (const Case& c : {
           Case{"parallel to the floor", NormalAxis::Horizontal, {0, 5, 0}, {0, 0, 1}},
           Case{"up, away from the floor", NormalAxis::Horizontal, {0, 5, 0}, {0, 1, 0.2f}},
           Case{"away from the wall", NormalAxis::Vertical, {0, 0, 0}, {0, 0, 1}},
       }) {
    SCOPED_TRACE(c.name);
    Aim(c.from, c.forward);
    CrossRay ray(camera, c.axis, 3);  // floor y = 3, wall z = -3
    // Starts from a reached state with a marked point, so the test can tell a flag that was
    // cleared from one that was never set.
    ray.SetIsReached(true);
    ray.SetPoint({7, 7, 7});
    ray.ThrowRaycast(kCentre);
    EXPECT_FALSE(ray.isReached());
    EXPECT_EQ(ray.point(), Vector3(7, 7, 7));
  }
}

TEST_F(CrossRays, ThePlaneIsFixedAtConstruction) {
  Aim({0, 10, 0}, {0, -1, 0});
  CrossRay ray(camera, NormalAxis::Horizontal, 4);
  ray.SetOffset(0);
  ray.SetNormalAxis(NormalAxis::Vertical);
  w.input->Press({270, 480});
  w.Step();
  // The step after Press lets the input update, since this overload takes the pointer's position
  // and not an argument.
  ray.ThrowRaycast();  // the pointer, straight down
  ASSERT_TRUE(ray.isReached());
  EXPECT_NEAR(ray.point().y, 4.0f, 1e-3f);
  // The setter does change the stored offset; only the plane used for the cast keeps the height 4
  // from construction.
  EXPECT_EQ(ray.offset(), 0.0f);
  EXPECT_THROW(CrossRay(nullptr, NormalAxis::Horizontal, 0), rt::ArgumentNullException);
}

}  // namespace
}  // namespace ragshot
