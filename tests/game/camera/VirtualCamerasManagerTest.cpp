/*
 * Checks how the camera manager switches between tagged views and how the controller component
 * fills and empties its list. Make() builds switched-off views, the manager turns their objects on
 * and off, and active() reads the result from the scene. The first tests drive the fixture's own
 * manager directly; those with a controller give it a separate shared manager.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/engine/camera/ControllerVirtualCameras.h"
#include "game/engine/camera/VirtualCamerasManager.h"
#include "runtime/scene/GameObject.h"
#include "runtime/vcam/VirtualCamera.h"
#include "support/TestWorld.h"

namespace ragshot::test {
namespace {

using engine::camera::CameraView;
using engine::camera::ControllerVirtualCameras;
using engine::camera::VirtualCamerasManager;

// Counts how often its object is switched on.
struct EnableProbe : rt::Component {
  // May already be above zero when Make() returns, because the object is active while the probe is
  // added; compare against an earlier reading.
  int enables = 0;
  void OnEnable() override { ++enables; }
};

struct Views : ::testing::Test {
  TestWorld w;
  VirtualCamerasManager manager;
  rt::Transform* target = rt::GameObject::Create("Target")->transform();

  CameraView Make(const std::string& tag) {
    rt::GameObject* go = rt::GameObject::Create(tag);
    auto* cam = go->AddComponent<rt::VirtualCamera>();
    go->AddComponent<EnableProbe>();
    go->SetActive(false);
    return CameraView(tag, cam);
  }
  static bool active(const CameraView& v) { return v.virtualCamera()->gameObject()->activeSelf(); }
};

TEST_F(Views, SwitchingActivatesExactlyOneView) {
  CameraView a = Make("A"), b = Make("B");
  // The manager gets copies of a and b, but they point at the same cameras, so active(a) still
  // shows what a switch did.
  manager.AddCameraView(std::vector<CameraView>{a, b});
  EXPECT_TRUE(manager.SwitchTo("A"));
  EXPECT_TRUE(active(a));
  EXPECT_TRUE(manager.SwitchTo("B"));
  EXPECT_FALSE(active(a));
  EXPECT_TRUE(active(b));
  EXPECT_EQ(manager.GetVirtualCamera(), b.virtualCamera());
  // Without a tag the live view, B, is changed; with a tag a view can be changed while it is off,
  // as A is below.
  EXPECT_TRUE(manager.SetFollow(target));
  EXPECT_EQ(b.virtualCamera()->follow(), target);
  EXPECT_TRUE(manager.SetLookAt(target, "A"));
  EXPECT_EQ(a.virtualCamera()->lookAt(), target);
}

TEST_F(Views, MissingTagLeavesNoLiveView) {
  CameraView a = Make("A");
  manager.AddCameraViewAndSwitch(a);
  EXPECT_TRUE(active(a));
  EXPECT_FALSE(manager.SwitchTo("Nope"));
  // A failed switch does not fall back to the old view: A is turned off although nothing replaces
  // it.
  EXPECT_FALSE(active(a));
  EXPECT_EQ(manager.currentView(), nullptr);
  EXPECT_EQ(manager.GetVirtualCamera(), nullptr);
  EXPECT_FALSE(manager.SetFollow(target));
  EXPECT_FALSE(manager.SetLookAt(target));
  EXPECT_FALSE(manager.SetFollow(target, "Nope"));
}

TEST_F(Views, AViewWithoutCameraIsLiveButNotEnabled) {
  CameraView a = Make("A");
  manager.AddCameraView(a);
  manager.AddCameraView(CameraView("Empty", nullptr));
  manager.SwitchTo("A");
  EXPECT_FALSE(manager.SwitchTo("Empty"));
  EXPECT_FALSE(active(a));
  // A false result from SwitchTo() therefore has two outcomes: an unknown tag leaves no current
  // view, a view without a camera becomes the current one.
  ASSERT_NE(manager.currentView(), nullptr);
  EXPECT_EQ(manager.currentView()->tag(), "Empty");
  EXPECT_FALSE(manager.SetFollow(target));
  EXPECT_FALSE(manager.SetFollow(target, "Empty"));
  EXPECT_EQ(manager.GetVirtualCamera(), nullptr);
}

TEST_F(Views, SwitchingToTheLiveViewTurnsItOffAndOn) {
  CameraView a = Make("A");
  manager.AddCameraViewAndSwitch(a);
  auto* probe = a.virtualCamera()->GetComponent<EnableProbe>();
  int before = probe->enables;
  EXPECT_TRUE(manager.SwitchTo("A"));
  EXPECT_TRUE(active(a));
  // Exactly one more: a switch that skipped the live view would add none.
  EXPECT_EQ(probe->enables, before + 1);
}

TEST_F(Views, DestroyedCameraCountsAsMissing) {
  CameraView a = Make("A");
  manager.AddCameraViewAndSwitch(a);
  // The view is not removed from the manager first, so look-ups by its tag must cope with a dead
  // camera.
  w.runtime->DestroyImmediate(a.virtualCamera()->gameObject());
  EXPECT_FALSE(manager.SwitchTo("A"));
  EXPECT_FALSE(manager.SetFollow(target, "A"));
}

TEST_F(Views, ControllerListsItsViewsWhileEnabled) {
  auto shared = std::make_shared<VirtualCamerasManager>();
  CameraView def = Make("Default"), other = Make("Other");
  rt::GameObject* go = rt::GameObject::Create("Controller");
  // Switched off before the component is added, so OnEnable runs only once the manager and views
  // are set.
  go->SetActive(false);
  auto* controller = go->AddComponent<ControllerVirtualCameras>();
  controller->_camerasInfo = shared;
  // The default comes second and _defaultSwitch is left alone, so the view is picked by its tag
  // and not by its place.
  controller->_views = {other, def};
  go->SetActive(true);
  EXPECT_EQ(shared->camerasViews().size(), 2u);
  EXPECT_TRUE(active(def));
  EXPECT_FALSE(active(other));

  // Enabled twice without a disable: every view twice, look-ups find the first copy.
  controller->Initialize();
  ASSERT_EQ(shared->camerasViews().size(), 4u);
  // The list is now Other, Default, Other, Default, so the match is at index 0 and not at 2.
  EXPECT_EQ(shared->FindCameraView("Other"), &shared->camerasViews()[0]);

  go->SetActive(false);
  EXPECT_TRUE(shared->camerasViews().empty());
  EXPECT_EQ(shared->currentView(), nullptr);
  EXPECT_TRUE(active(def)) << "clearing the list leaves the views as they are";
}

TEST_F(Views, ValidateLeavesOnlyTheDefaultViewActive) {
  CameraView a = Make("A"), def = Make("Default");
  a.On();
  auto* controller = rt::GameObject::Create("Controller")->AddComponent<ControllerVirtualCameras>();
  controller->_camerasInfo = std::make_shared<VirtualCamerasManager>();
  controller->_views = {a, def};
  // Both directions are covered: a is on and must go off, def is off and must come on.
  controller->Validate();
  EXPECT_FALSE(active(a));
  EXPECT_TRUE(active(def));
}

}  // namespace
}  // namespace ragshot::test
