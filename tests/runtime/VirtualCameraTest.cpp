/*
 * Runs virtual cameras through a brain and checks which one is live, how the output camera moves
 * from one to the next, and how follow, look-at and damping shape a pose. The tests change
 * priorities, activity or targets and then step the world, because the brain picks its camera
 * during a frame. Expected positions follow from frame counts: a frame lasts 1/60 s, so the
 * default half-second blend takes 30 frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/vcam/CameraBrain.h"
#include "runtime/vcam/VirtualCamera.h"
#include "support/TestWorld.h"

namespace ragshot {
namespace {

using rt::CameraBrain;
using rt::GameObject;
using rt::Quaternion;
using rt::Vector3;
using rt::VirtualCamera;

// Compares axis by axis, so eps bounds each component and not the distance between the points.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

// Members initialise in declaration order, so w must stay first: the runtime has to exist before
// the camera objects are created in it.
struct Vcams : ::testing::Test {
  test::TestWorld w;
  GameObject* camGo = GameObject::Create("Main Camera");
  rt::Camera* camera = camGo->AddComponent<rt::Camera>();
  CameraBrain* brain = camGo->AddComponent<CameraBrain>();
  std::vector<std::pair<VirtualCamera*, VirtualCamera*>> activations;

  Vcams() {
    // Subscribed before the first frame, so the opening cut is recorded too, with a null outgoing
    // camera.
    brain->cameraActivated.Subscribe([this](VirtualCamera* in, VirtualCamera* out) {
      activations.push_back({in, out});
    });
  }
  VirtualCamera* Make(const std::string& name, Vector3 pos, int priority = 10, bool active = true,
                      float fov = 60) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    auto* v = go->AddComponent<VirtualCamera>();
    v->SetPriority(priority);
    v->SetFieldOfView(fov);
    // Applied last, but still before the next Step, so a camera made inactive does not go live in
    // that frame.
    go->SetActive(active);
    return v;
  }
  Vector3 at() const { return camGo->transform()->position(); }
};

TEST_F(Vcams, LiveIsHighestPriorityThenMostRecentlyActivated) {
  auto* a = Make("a", {1, 0, 0}, 10);
  auto* b = Make("b", {2, 0, 0}, 20);
  auto* c = Make("c", {3, 0, 0}, 20, false);
  w.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), b);
  EXPECT_FALSE(brain->IsBlending());  // the first live camera is a cut
  ExpectNear(at(), {2, 0, 0});
  c->gameObject()->SetActive(true);  // same priority, newer
  w.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), c);
  EXPECT_TRUE(brain->IsBlending());
  // Takes out both cameras of priority 20 in one frame, one by its component and one by its
  // object, which leaves a with priority 10.
  c->SetEnabled(false);
  b->gameObject()->SetActive(false);
  w.Step();
  EXPECT_EQ(brain->ActiveVirtualCamera(), a);
  a->gameObject()->SetActive(false);
  Vector3 held = at();
  w.Step(5);
  EXPECT_EQ(brain->ActiveVirtualCamera(), nullptr);
  ExpectNear(at(), held);  // nothing live: the camera stays put
  using P = std::pair<VirtualCamera*, VirtualCamera*>;
  // The switch goes straight from c to a although b was turned off in the same frame, and losing
  // the last camera adds no entry.
  EXPECT_EQ(activations, (std::vector<P>{{b, nullptr}, {c, b}, {a, c}}));
}

TEST_F(Vcams, DefaultBlendEasesInAndOutOverHalfASecond) {
  auto* a = Make("a", {0, 0, 0}, 10, true, 40);
  w.Step();
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 40);
  auto* b = Make("b", {10, 0, 0}, 20, true, 80);
  b->transform()->SetRotation(Quaternion::Euler(0, 90, 0));
  w.Step();  // goes live; the first blend step
  EXPECT_TRUE(brain->IsBlending());
  w.Step(14);  // 15 frames = 0.25 s: half way, and ease-in-out is symmetric
  EXPECT_NEAR(at().x, 5.0f, 1e-3f);
  EXPECT_NEAR(camera->fieldOfView(), 60.0f, 1e-3f);
  EXPECT_NEAR(camGo->transform()->eulerAngles().y, 45.0f, 0.05f);
  // Frame 29 of 30: smoothstep(29/30) is about 0.997, so x is about 9.97 and the blend has one
  // step left.
  w.Step(14);
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_GT(at().x, 9.9f);  // eased: slow at the end
  w.Step();
  EXPECT_FALSE(brain->IsBlending());
  ExpectNear(at(), {10, 0, 0});
  EXPECT_FLOAT_EQ(camera->fieldOfView(), 80);
  (void)a;
}

TEST_F(Vcams, EaseStartsSlowerThanLinear) {
  Make("a", {0, 0, 0});
  w.Step();
  Make("b", {10, 0, 0}, 20);
  w.Step(6);  // 0.1 s of 0.5: smoothstep(0.2) = 0.104
  EXPECT_NEAR(at().x, 1.04f, 1e-3f);
}

TEST(VcamBlends, CutsAndPerPairBlends) {
  struct Case {
    const char* name;
    std::function<void(CameraBrain*)> setup;
    int framesToArrive;  // frames after the switch until the pose is the new camera's
  };
  std::vector<Case> cases = {
      {"cut", [](CameraBrain* b) { b->SetCut(); }, 1},
      {"zero default", [](CameraBrain* b) { b->SetDefaultBlend(0); }, 1},
      {"pair", [](CameraBrain* b) { b->SetBlend("a", "b", 1.0f); }, 60},
      {"to any", [](CameraBrain* b) { b->SetBlend("", "b", 0.25f); }, 15},
      {"specific beats any",
       [](CameraBrain* b) {
         // The specific entry goes in first, so arriving after 15 frames instead of 120 shows that
         // a later general entry does not replace it.
         b->SetBlend("a", "b", 0.25f);
         b->SetBlend("", "", 2.0f);
       },
       15},
      {"other pair ignored", [](CameraBrain* b) { b->SetBlend("b", "a", 0.0f); }, 30},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::TestWorld world;
    auto* go = GameObject::Create("brain");
    auto* br = go->AddComponent<CameraBrain>();
    auto* a = GameObject::Create("a")->AddComponent<VirtualCamera>();
    // Makes a live before b exists, so the switch to b is a real blend and not the cut given to a
    // first camera.
    world.Step();
    c.setup(br);
    auto* b = GameObject::Create("b")->AddComponent<VirtualCamera>();
    b->transform()->SetPosition({10, 0, 0});
    world.Step(c.framesToArrive - 1);
    // One frame before arrival the pose must still fall short, which pins the exact length. A
    // one-frame case has no earlier frame to check, since Step(0) ran nothing.
    EXPECT_TRUE(c.framesToArrive == 1 || go->transform()->position().x < 10.0f - 1e-4f);
    world.Step();
    EXPECT_NEAR(go->transform()->position().x, 10.0f, 1e-4f);
    EXPECT_FALSE(br->IsBlending());
    (void)a;
  }
}

TEST_F(Vcams, SwitchInMidBlendStartsFromTheCurrentPose) {
  Make("a", {0, 0, 0});
  w.Step();
  auto* b = Make("b", {10, 0, 0}, 20);
  w.Step(15);
  ASSERT_NEAR(at().x, 5.0f, 1e-3f);
  b->gameObject()->SetActive(false);  // back to a: no jump
  w.Step();
  // The new blend starts at x = 5 and its first step covers smoothstep(1/30), about 0.3% of the
  // way back, so x moves by roughly 0.016.
  EXPECT_NEAR(at().x, 5.0f, 0.05f);
  EXPECT_TRUE(brain->IsBlending());
  brain->SetCut();  // ends the blend under way
  w.Step();
  ExpectNear(at(), {0, 0, 0});
}

TEST(VcamBlends, BlendsRunInGameTimeUnlessToldOtherwise) {
  for (bool ignore : {false, true}) {
    SCOPED_TRACE(ignore);
    test::TestWorld world;
    auto* go = GameObject::Create("brain");
    auto* br = go->AddComponent<CameraBrain>();
    br->SetIgnoreTimeScale(ignore);
    GameObject::Create("a")->AddComponent<VirtualCamera>();
    world.Step();
    rt::Time::SetTimeScale(0.5f);
    GameObject::Create("b")->AddComponent<VirtualCamera>()->transform()->SetPosition({10, 0, 0});
    // 30 frames are 0.5 s of real time but 0.25 s of game time at half speed: the blend is
    // finished when it ignores the scale and half way when it does not.
    world.Step(30);
    EXPECT_NEAR(go->transform()->position().x, ignore ? 10.0f : 5.0f, 1e-3f);
  }
}

TEST_F(Vcams, DestroyingTheLiveCameraBlendsToTheNext) {
  Make("low", {10, 0, 0}, 5);
  auto* high = Make("high", {0, 0, 0}, 20);
  w.Step();
  rt::Destroy(high->gameObject());
  // The destroyed object is gone at the end of the first frame, so a second one is needed to see
  // the blend. It leaves from the last pose, x = 0, and has barely moved towards 10.
  w.Step(2);
  EXPECT_EQ(brain->ActiveVirtualCamera()->name(), "low");
  EXPECT_TRUE(brain->IsBlending());
  EXPECT_GT(at().x, 0.0f);
  EXPECT_LT(at().x, 1.0f);
}

TEST_F(Vcams, FollowAndLookAtWithOffsetsAndDamping) {
  auto* target = GameObject::Create("target")->transform();
  target->SetPosition({0, 0, 10});
  target->SetRotation(Quaternion::Euler(0, 90, 0));
  auto* v = Make("v", {0, 0, 0});
  v->SetFollow(target);
  v->SetFollowOffset({0, 2, -5});
  v->SetLookAt(target);
  w.Step();
  ExpectNear(at(), {0, 2, 5});  // world offset
  // The camera at {0, 2, 5} looks at the target at {0, 0, 10}, and the difference is {0, -2, 5}.
  ExpectNear(camGo->transform()->forward(), (Vector3{0, -2, 5}).normalized());

  v->SetFollowSpace(
      rt::FollowSpace::Target);  // the offset turns with the target: -5 on its z is -x
  w.Step();
  ExpectNear(at(), {-5, 2, 10});

  v->SetPositionDamping(0.5f);
  target->SetPosition({0, 0, 20});
  w.Step();
  // Despite its name this is the full distance left to the goal. Closing 95% in 0.5 s leaves
  // 0.05^(1/30) of the gap after one frame, about 9.05 of 10 units.
  float x1 = (at() - Vector3{-5, 2, 20}).magnitude();
  EXPECT_GT(x1, 9.0f);  // only part of the 10-unit gap closed in one frame
  w.Step(29);           // 0.5 s: 95% closed
  EXPECT_NEAR((at() - Vector3{-5, 2, 20}).magnitude(), 0.5f, 0.05f);

  // A destroyed target leaves the camera where it was.
  rt::Destroy(target->gameObject());
  w.Step();  // gone at the end of this frame
  // Read after the frame that removes the target, so the comparison covers only frames without
  // one.
  Vector3 held = v->transform()->position();
  w.Step(3);
  ExpectNear(v->transform()->position(), held);
  EXPECT_EQ(v->follow(), nullptr);
}

TEST_F(Vcams, ReactivatedCameraSnapsToItsFramingAndSameFrameToggleDoesNotBlend) {
  auto* target = GameObject::Create("target")->transform();
  auto* v = Make("v", {0, 0, 0});
  v->SetFollow(target);
  v->SetPositionDamping(2.0f);
  w.Step();
  v->gameObject()->SetActive(false);
  target->SetPosition({50, 0, 0});
  v->gameObject()->SetActive(true);  // off and on in one frame: still the same live camera
  w.Step();
  EXPECT_FALSE(brain->IsBlending());
  // With a damping of 2 s, one frame would close only a little over one of the 50 units, so
  // arriving at once shows that reactivation skips damping. The -10 on z is the default follow
  // offset.
  ExpectNear(at(), {50, 0, -10});  // no damping from a stale pose
  EXPECT_EQ(activations.size(), 1u);
}

}  // namespace
}  // namespace ragshot
