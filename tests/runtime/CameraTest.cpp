/*
 * Checks a camera's conversions between world, viewport and screen space, its picking rays, and
 * how the main camera is chosen. The maths tests share a fixture with a moved and tilted camera,
 * so a dropped or swapped axis gives a wrong result. Expected values come from the camera's
 * transform, a round trip or the projection matrices, on a screen of 540 by 960.
 */
#include <gtest/gtest.h>

#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::Camera;
using rt::GameObject;
using rt::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

class CameraMaths : public ::testing::Test {
 protected:
  test::TestWorld w;
  Camera* cam = nullptr;
  void SetUp() override {
    GameObject* go = GameObject::Create("Cam");
    go->transform()->SetPosition({1, 4, -7});
    go->transform()->SetRotation(rt::Quaternion::Euler(20, -35, 0));
    cam = go->AddComponent<Camera>();
    cam->SetFieldOfView(50);
  }
};

TEST_F(CameraMaths, RayThroughTheCentreGoesForwardFromTheNearPlane) {
  // Pixel (270, 480) is the middle of the screen, so the ray runs straight along forward; 0.3
  // below is the near plane distance at which it starts.
  rt::Ray r = cam->ScreenPointToRay({270, 480, 0});
  ExpectNear(r.direction, cam->transform()->forward());
  ExpectNear(r.origin, cam->transform()->position() + cam->transform()->forward() * 0.3f);
}

TEST_F(CameraMaths, ProjectedPointsLieOnTheirRaysAndComeBack) {
  const Vector3 points[] = {{0, 0, 0}, {2, 1, 3}, {-3, 2.5f, 6}, {1, 4, 30}, {0.5f, -1, 2}};
  for (const Vector3& p : points) {
    Vector3 s = cam->WorldToScreenPoint(p);
    // The ray runs forward from the near plane, so the checks below mean something just for points
    // with positive depth.
    ASSERT_GT(s.z, 0) << "point in front of the camera";
    rt::Ray r = cam->ScreenPointToRay(s);
    Vector3 toPoint = (p - r.origin).normalized();
    ExpectNear(r.direction, toPoint);
    ExpectNear(cam->ScreenToWorldPoint(s), p, 2e-3f);
    Vector3 v = cam->WorldToViewportPoint(p);
    ExpectNear(cam->ViewportToWorldPoint(v), p, 2e-3f);
  }
}

TEST_F(CameraMaths, ScreenZIsTheDistanceAlongTheViewAndNegativeBehind) {
  Vector3 ahead = cam->transform()->position() + cam->transform()->forward() * 12.0f;
  EXPECT_NEAR(cam->WorldToScreenPoint(ahead).z, 12.0f, 1e-3f);
  ExpectNear(cam->WorldToViewportPoint(ahead), {0.5f, 0.5f, 12.0f});
  Vector3 behind = cam->transform()->position() - cam->transform()->forward() * 5.0f;
  EXPECT_LT(cam->WorldToScreenPoint(behind).z, 0);
}

TEST_F(CameraMaths, TopEdgeIsHalfTheFieldOfViewAboveTheAxis) {
  rt::Ray top = cam->ViewportPointToRay({0.5f, 1, 0});
  EXPECT_NEAR(Vector3::Angle(top.direction, cam->transform()->forward()), 25.0f, 1e-2f);
  // Portrait screen: the side edges are narrower than the top and bottom ones.
  rt::Ray side = cam->ViewportPointToRay({1, 0.5f, 0});
  // With a width to height ratio of 540 / 960 = 0.5625, the side angle is atan(0.5625 * tan 25),
  // about 14.7 degrees.
  EXPECT_LT(Vector3::Angle(side.direction, cam->transform()->forward()), 25.0f);
  // Screen right is the camera's right, screen up its up.
  Vector3 right =
      cam->transform()->position() + cam->transform()->right() + cam->transform()->forward() * 5.0f;
  Vector3 up =
      cam->transform()->position() + cam->transform()->up() + cam->transform()->forward() * 5.0f;
  EXPECT_GT(cam->WorldToScreenPoint(right).x, 270);
  EXPECT_GT(cam->WorldToScreenPoint(up).y, 480);
}

TEST_F(CameraMaths, ProjectionMatchesTheGpuPath) {
  // What the renderer draws must land where the maths says: clip space through the matrices.
  Vector3 p{2, 1, 3};
  // MultiplyPoint has to divide by w here, since the result is read as normalised coordinates: x
  // of -1, 0 and 1 becomes pixel 0, 270 and 540.
  Vector3 ndc = (cam->projectionMatrix() * cam->worldToCameraMatrix()).MultiplyPoint(p);
  Vector3 s = cam->WorldToScreenPoint(p);
  EXPECT_NEAR((ndc.x + 1) * 0.5f * 540, s.x, 1e-2f);
  EXPECT_NEAR((ndc.y + 1) * 0.5f * 960, s.y, 1e-2f);
  EXPECT_GT(ndc.z, -1);
  EXPECT_LT(ndc.z, 1);
}

TEST(CameraMain, PrefersTheEnabledMainCameraTagThenTheFirstCamera) {
  test::TestWorld w;
  EXPECT_EQ(Camera::main(), nullptr);
  auto* first = GameObject::Create("A")->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), first);
  GameObject* tagged = GameObject::Create("B");
  tagged->SetTag("MainCamera");
  auto* mainCam = tagged->AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), mainCam);
  tagged->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  mainCam->gameObject()->SetActive(true);
  // The object is active again, so this tests the other switch: a disabled component loses its
  // claim just as an inactive object does.
  mainCam->SetEnabled(false);
  EXPECT_EQ(Camera::main(), first);
  rt::DestroyImmediate(first->gameObject());
  // The tagged camera still exists but is disabled, so the answer is null rather than a camera
  // that is off.
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace ragshot
