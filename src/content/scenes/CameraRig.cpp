#include "content/scenes/CameraRig.h"

#include <memory>
#include <string>
#include <vector>

#include "content/scenes/EnvironmentScene.h"
#include "game/camera/CameraController.h"
#include "game/engine/camera/ControllerVirtualCameras.h"
#include "game/engine/camera/VirtualCamerasManager.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/vcam/CameraBrain.h"
#include "runtime/vcam/VirtualCamera.h"

namespace ragshot::content {

namespace {

using engine::camera::CameraView;

struct ViewSetup {
  const char* tag;
  rt::FollowSpace space;
  rt::Vector3 followOffset;
  rt::Vector3 lookAtOffset;
  float positionDamping, aimDamping, fieldOfView;
  rt::Vector3 euler;   // the pose it starts in (views without a look-at target keep it)
  bool chase = false;  // looks ahead of the shot it follows
};

// Offsets in the followed object's space turn with it: the aim views with the player's aim,
// the chase views with the shot's flight line. The aiming view looks along the aim, so the mark
// at the screen centre lies on the aiming ray (which starts at the camera).
const std::vector<ViewSetup>& Views() {
  using S = rt::FollowSpace;
  static const std::vector<ViewSetup> views = {
      {"CharacterBack", S::Target, {0.4f, 1.1f, -5.2f}, {0, -0.2f, 8}, 0.25f, 0.2f, 55, {8, 0, 0}},
      {"ZoomIn", S::Target, {0.65f, 0.55f, -2.6f}, {0.65f, 0.3f, 20}, 0.12f, 0.1f, 42, {2, 0, 0}},
      // Chases sit to the right of the flight line or above it, so the blend from the aim view
      // (over the right shoulder) never passes through the player.
      {"Bullet", S::Target, {1.3f, 0.7f, -2.8f}, {}, 0.15f, 0.08f, 55, {8, -18, 0}, true},
      {"Bullet1", S::Target, {1.9f, 1.5f, -2.0f}, {}, 0.15f, 0.08f, 58, {14, -30, 0}, true},
      {"Bullet2", S::Target, {0.5f, 2.4f, -3.0f}, {}, 0.15f, 0.08f, 60, {30, 0, 0}, true},
      // Looks past the last shot at its target: the shot rides low, the target in frame.
      {"LastBullet", S::Target, {0.7f, 0.6f, -1.9f}, {0, 0.55f, 5}, 0.05f, 0.05f, 50, {5, -10, 0}},
      {"Target", S::World, {0, 1.5f, -3}, {0, 0.9f, 0}, 0.4f, 0.3f, 50, {10, 0, 0}},
      {"BombHitCamera", S::World, {}, {}, 0, 0, 55, {35, 0, 0}},
      {"CpecialCamera", S::World, {}, {}, 0, 0, 55, {15, 0, 0}},
  };
  return views;
}

// Keeps a chase view on what it chases: while the view follows a shot without a look-at, it
// looks at a point ahead of the shot and a little above it (in the shot's space, which turns
// with its flight line), so the shot rides in the lower half of the screen and the target it
// flies at stays in frame. Clears what it set when the chase ends.
class ChaseFraming : public rt::Component {
 public:
  void LateUpdate() override {
    auto* cam = GetComponent<rt::VirtualCamera>();
    if (!cam) return;
    rt::Transform* follow = cam->follow();
    if (follow && (!cam->lookAt() || looking_)) {
      if (cam->lookAt() != follow) cam->SetLookAt(follow);
      looking_ = true;
    } else if (!follow && looking_) {
      cam->SetLookAt(nullptr);
      looking_ = false;
    }
  }
  rt::Vector3 _ahead{0, 0.9f, 7};

 private:
  bool looking_ = false;
};

// Speed streaks in front of the last-enemy chase; they emit only while that chase runs.
rt::ParticleSystem* MakeWind(rt::Transform* parent) {
  rt::GameObject* go = rt::GameObject::Create("Wind", parent);
  go->transform()->SetLocalPosition({0, 0, 4});
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->startLifetime = {0.15f, 0.3f};
  ps->startSpeed = {0, 0.5f};
  ps->startSize = {0.02f, 0.05f};
  ps->startColor = {rt::Color(1, 1, 1, 0.6f), rt::Color(0.85f, 0.92f, 1, 0.4f)};
  ps->rateOverTime = 90;
  ps->shape = rt::ParticleSystemShapeType::Sphere;
  ps->radius = 2.5f;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  ps->emissionEnabled = false;
  return ps;
}

void AddBrain() {
  rt::GameObject* cameraGo = rt::GameObject::FindWithTag("MainCamera");
  if (!cameraGo || cameraGo->GetComponent<rt::CameraBrain>()) return;
  auto* brain = cameraGo->AddComponent<rt::CameraBrain>();
  brain->SetDefaultBlend(0.6f);
  // Slow motion must not stretch the switches into seconds.
  brain->SetIgnoreTimeScale(true);
  brain->SetBlend("CharacterBack", "ZoomIn", 0.3f);
  brain->SetBlend("ZoomIn", "CharacterBack", 0.4f);
  brain->SetBlend("", "LastBullet", 0.25f);
  brain->SetBlend("", "Target", 0.35f);
}

// A small overlay with the aim mark at the centre of the screen.
rt::Image* MakeAimMark() {
  rt::GameObject* canvasGo = rt::GameObject::Create("AimCanvas");
  canvasGo->AddComponent<rt::RectTransform>();
  auto* canvas = canvasGo->AddComponent<rt::Canvas>();
  canvas->SetSortingOrder(5);
  canvas->SetReferenceResolution({1080, 1920});
  rt::GameObject* panel = rt::GameObject::Create("Aim", canvasGo->transform());
  panel->AddComponent<rt::RectTransform>()->Stretch();
  rt::GameObject* mark = rt::GameObject::Create("TargetImage", panel->transform());
  mark->AddComponent<rt::RectTransform>()->SetSizeDelta({14, 14});
  auto* image = mark->AddComponent<rt::Image>();
  image->SetColor(rt::Color(1, 1, 1, 0.9f));
  image->SetRaycastTarget(false);
  const rt::Vector2 ticks[] = {{0, 30}, {0, -30}, {30, 0}, {-30, 0}};
  for (const rt::Vector2& at : ticks) {
    rt::GameObject* tick = rt::GameObject::Create("Tick", mark->transform());
    auto* r = tick->AddComponent<rt::RectTransform>();
    r->SetAnchoredPosition(at);
    r->SetSizeDelta(at.x == 0 ? rt::Vector2{5, 22} : rt::Vector2{22, 5});
    auto* t = tick->AddComponent<rt::Image>();
    t->SetColor(rt::Color(1, 1, 1, 0.8f));
    t->SetRaycastTarget(false);
  }
  return image;
}

void BuildRig(EnvironmentScene& scene) {
  AddBrain();
  // One per scene, shared by the scene's view list and its camera controller; a new scene
  // starts with no views left over from an old one.
  auto camerasInfo = std::make_shared<engine::camera::VirtualCamerasManager>();

  rt::GameObject* rig = rt::GameObject::Create("VirtualCameras");
  std::vector<CameraView> views;
  rt::ParticleSystem* wind = nullptr;
  for (const ViewSetup& setup : Views()) {
    rt::GameObject* go = rt::GameObject::Create(setup.tag, rig->transform());
    go->transform()->SetPosition({0, 3, -6});
    go->transform()->SetEulerAngles(setup.euler);
    auto* cam = go->AddComponent<rt::VirtualCamera>();
    cam->SetFollowSpace(setup.space);
    cam->SetFollowOffset(setup.followOffset);
    cam->SetLookAtOffset(setup.lookAtOffset);
    cam->SetPositionDamping(setup.positionDamping);
    cam->SetAimDamping(setup.aimDamping);
    cam->SetFieldOfView(setup.fieldOfView);
    if (std::string(setup.tag) == CameraController::kLastBullet) wind = MakeWind(go->transform());
    if (setup.chase) {
      auto* framing = go->AddComponent<ChaseFraming>();
      cam->SetLookAtOffset(framing->_ahead);
    }
    // Only the manager switches views on.
    go->SetActive(false);
    views.emplace_back(setup.tag, cam);
  }
  auto* controllerViews = rig->AddComponent<engine::camera::ControllerVirtualCameras>();
  controllerViews->_camerasInfo = camerasInfo;
  controllerViews->_defaultSwitch = CameraController::kCharacterBack;
  controllerViews->_views = views;

  rt::GameObject* controllerGo = rt::GameObject::Create("CameraController");
  auto* controller = controllerGo->AddComponent<CameraController>();
  controller->_cameras = camerasInfo;
  controller->_cameraFollowChance = 60;
  controller->_cameraFollowBombChance = 50;
  controller->_wind = wind;
  scene.sceneContainer.cameraController = controller;

  if (!scene.sceneContainer.targetImage) scene.sceneContainer.targetImage = MakeAimMark();
}

}  // namespace

void RegisterCameraRig() { EnvironmentSceneHooks::Add(BuildRig); }

}  // namespace ragshot::content
