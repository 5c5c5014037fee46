/*
 * Checks the two kinds of pointer lookup: interface elements found through a canvas raycaster, and
 * scene colliders found along a camera ray. Both have overloads that take a screen position and
 * ones that fall back to the current pointer, which needs a press and a step beforehand. A miss
 * gives an empty list or null, while a null raycaster or camera throws.
 */
#include <gtest/gtest.h>

#include "game/input/InputFixture.h"
#include "game/physic/RaycastHits.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/render/Camera.h"

namespace ragshot {
namespace {

using physic::RaycastHits;

struct UiRaycasts : test::InputFixture {};

TEST_F(UiRaycasts, OverlappingElementsAreBothHitTopmostFirst) {
  rt::Image* over = Box("Over", {50, 0}, {200, 100});  // drawn after, so on top
  w.Step();
  auto hits = RaycastHits::GetRaycastResults(raycaster, {300, 480, 0});
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject, over->gameObject());
  EXPECT_EQ(hits[1].gameObject, button->gameObject());
  // x 300 lies under both elements, x 200 only under the button, so the count drops from two to
  // one.
  EXPECT_EQ(RaycastHits::GetRaycastResults(raycaster, {200, 480, 0}).size(), 1u);
  EXPECT_TRUE(RaycastHits::GetRaycastResults(raycaster, {10, 10, 0}).empty());
  // The typed lookup returns the component on the topmost hit, here the Image of the upper
  // element, and null where nothing is hit.
  EXPECT_EQ((RaycastHits::ObjectRaycasterCanvas<rt::Image>(raycaster, {300, 480, 0})), over);
  EXPECT_EQ((RaycastHits::ObjectRaycasterCanvas<rt::Image>(raycaster, {10, 10, 0})), nullptr);
  // Without a position: the pointer's.
  w.input->Press({200, 480});
  w.Step();
  EXPECT_EQ(RaycastHits::ObjectRaycasterCanvas<rt::Image>(raycaster), button);
  EXPECT_EQ(RaycastHits::GetRaycastResults(raycaster).size(), 1u);
  EXPECT_THROW(RaycastHits::GetRaycastResults(nullptr, {0, 0, 0}), rt::ArgumentNullException);
}

struct SceneRaycasts : ::testing::Test {
  test::TestWorld w;
  rt::Camera* camera = nullptr;
  SceneRaycasts() {
    rt::Input::SetScreenSize(540, 960);
    camera = rt::GameObject::Create("Main Camera")->AddComponent<rt::Camera>();
    camera->SetNearClipPlane(0.001f);  // the ray starts on the near plane: keep it at the eye
    camera->SetFarClipPlane(1000);
  }
  // A unit box whose near face is `distance` ahead of the camera.
  rt::BoxCollider* BoxAt(float distance, int layer = 0) {
    auto* go = rt::GameObject::Create("box");
    go->SetLayer(layer);
    // The collider is one unit deep and centred on its object, so the centre goes half a unit
    // beyond the wanted face: distance 299.5 places it at z 300.
    go->transform()->SetPosition({0, 0, distance + 0.5f});
    return go->AddComponent<rt::BoxCollider>();
  }
  static constexpr rt::Vector3 kCentre{270, 480, 0};
};

TEST_F(SceneRaycasts, CameraRayFindsCollidersWithinThreeHundredUnits) {
  struct Case {
    float distance;
    bool found;
  };
  // The two distances lie half a unit on either side of the 300 unit reach, measured to the near
  // face.
  for (Case c : {Case{299.5f, true}, Case{300.5f, false}}) {
    SCOPED_TRACE(c.distance);
    auto* box = BoxAt(c.distance);
    // Stepping lets the physics world take in the new collider before the ray is cast.
    w.Step();
    rt::GameObject* hit = RaycastHits::GetColliderHitedRaycast(camera, kCentre, ~0u);
    EXPECT_EQ(hit, c.found ? box->gameObject() : nullptr);
    EXPECT_EQ(RaycastHits::GetColliderHitedRaycast<rt::BoxCollider>(camera, kCentre),
              c.found ? box : nullptr);
    // Removes the nearer box at once; left in place, it would be hit in the next round and hide
    // the out-of-range result.
    rt::DestroyImmediate(box->gameObject());
  }
}

TEST_F(SceneRaycasts, LayerMaskAndPointerPosition) {
  auto* box = BoxAt(20, 12);
  w.Step();
  // The mask has one bit per layer, so bit 12 admits the box on layer 12 and bit 6 filters it out
  // although the ray passes through it.
  EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, kCentre, 1u << 12), box->gameObject());
  EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, kCentre, 1u << 6), nullptr);
  // A point off to the side misses the box.
  EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, {10, 10, 0}, ~0u), nullptr);
  w.input->Press({270, 480});
  w.Step();
  EXPECT_EQ(RaycastHits::GetColliderHitedRaycast(camera, 1u << 12), box->gameObject());
  EXPECT_THROW(RaycastHits::GetColliderHitedRaycast(nullptr, kCentre, ~0u),
               rt::ArgumentNullException);
}

}  // namespace
}  // namespace ragshot
