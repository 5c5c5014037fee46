/*
 * Builds a complete player scene in one constructor, so that a test can aim, fire and read back
 * what happened. The stub prefabs are registered first, then the canvas and aim mark are made,
 * then the input system and player are wired between BeginBuild and EndBuild, and Start comes
 * last. A test then places boxes, calls Fire, and inspects the StubShot it gets back along with
 * the recorded zoom signals. The zoom signal and the input switch are static state shared beyond
 * one world, so the subscription is dropped in the destructor.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/camera/ShotWorld.h"
#include "game/character/IShooting.h"
#include "game/character/MainCharacter.h"
#include "game/input/InputSystem.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::test {

// A loadable shot that records what the player does with it.
struct StubShot : rt::Component, IShooting {
  std::string kind;
  std::string pose;
  rt::Vector3 spawn, target;
  bool fired = false, followed = false;
  int destroyAsked = 0;

  void OnShootTarget() override { followed = true; }
  void SetTarget(const rt::Vector3& p) override { target = p; }
  void Shoot() override {
    fired = true;
    // Leaves the player's hierarchy but keeps its world pose, so later moves of the player no
    // longer carry the shot along.
    transform()->SetParent(nullptr, true);
  }
  void StartMakeDestroy() override { ++destroyAsked; }
  void Initialize(const rt::Vector3& at, const std::string& poseName) override {
    spawn = at;
    pose = poseName;
    transform()->SetLocalPosition(at);
  }
  // The qualified call matters: an unqualified transform() here would call this override again
  // without end.
  rt::Transform* transform() const override { return rt::Component::transform(); }
};

inline void RegisterStubShots() {
  for (const char* kind : {"TestShot", "TestShot2"})
    rt::Prefabs::Register(kind, [kind](rt::Transform* parent) {
      rt::GameObject* go = rt::GameObject::Create(kind, parent);
      go->AddComponent<StubShot>()->kind = kind;
      return go;
    });
}

// The camera's level plus the player on its spot: scripted touch input, the aim mark at the
// screen centre, the player's aim pivot (1 degree per pixel) loading stub shots. The main
// camera at (0, 3, -7) looks along +z, so the aiming ray runs along z at height 3.
struct PlayerWorld : ShotWorld {
  MainCharacter* mc = nullptr;
  rt::Image* aim = nullptr;
  std::vector<bool> zooms;
  int zoomId = 0;

  static main::level::Settings Make(bool bomb, float yawLimit, float pitchLimit) {
    main::level::Settings s;
    s.isBomb = bomb;
    // The names cross over: the yaw limit goes into verticalAngle and the pitch limit into
    // horizontalAngle.
    s.verticalAngle = yawLimit;
    s.horizontalAngle = pitchLimit;
    s.camerasNames = {"Bullet"};
    return s;
  }

  explicit PlayerWorld(int enemies = 3, bool bomb = false, float yawLimit = 30,
                       float pitchLimit = 10)
      : ShotWorld(Make(bomb, yawLimit, pitchLimit), enemies) {
    RegisterStubShots();
    input::ControllerInputs::s_EnableInputs = true;
    rt::GameObject* canvasGo = rt::GameObject::Create("Canvas");
    canvasGo->AddComponent<rt::RectTransform>();
    canvasGo->AddComponent<rt::Canvas>()->SetUiScaleMode(rt::Canvas::ScaleMode::ConstantPixelSize);
    auto* raycaster = canvasGo->AddComponent<rt::GraphicRaycaster>();
    rt::GameObject* panel = rt::GameObject::Create("Aim", canvasGo->transform());
    panel->AddComponent<rt::RectTransform>()->Stretch();
    rt::GameObject* mark = rt::GameObject::Create("TargetImage", panel->transform());
    mark->AddComponent<rt::RectTransform>()->SetSizeDelta({10, 10});
    aim = mark->AddComponent<rt::Image>();
    // The mark sits at the screen centre, so as a raycast target it could catch touches meant for
    // the aiming drag.
    aim->SetRaycastTarget(false);
    level->sceneContainer.targetImage = aim;

    w.runtime->BeginBuild();
    auto* inputs = rt::GameObject::Create("InputSystem")->AddComponent<input::InputSystem>();
    inputs->_mainGraphicRaycaster = raycaster;
    inputs->_initEnableInput = true;
    inputs->_smoothDrag = 0;
    mc = player->gameObject()->AddComponent<MainCharacter>();
    mc->_bulletPrefab = rt::Prefab("TestShot");
    auto settings = std::make_shared<GameSettings>();
    settings->_controlSensetivity = 1;
    mc->_gameSettings = settings;
    uint32_t mask = 0;
    // One bit per layer, so layer 8 adds 256 and the four together give 536832. A Box on another
    // layer is outside this mask.
    for (int layer : {8, 12, 13, 19}) mask |= 1u << layer;
    mc->_raycastMask = mask;
    w.runtime->EndBuild();
    level->_mainCharacter = mc;
    zoomId = MainGameplayDelegats::onZoom.Subscribe([this](bool z) { zooms.push_back(z); });
    Start();
  }
  // The handler captures `this`; left subscribed, the static signal would call into a destroyed
  // world.
  ~PlayerWorld() { MainGameplayDelegats::onZoom.Unsubscribe(zoomId); }

  // Null when nothing is loaded or when the loaded shot is not a StubShot.
  StubShot* loaded() const { return dynamic_cast<StubShot*>(mc->currentBullet()); }

  // A box on the aiming line, `z` units ahead.
  rt::GameObject* Box(int layer, float z, const std::string& tag = "Untagged") {
    rt::GameObject* go = rt::GameObject::Create("Box");
    go->SetLayer(layer);
    go->SetTag(tag);
    // `z` is a world coordinate. With the camera at z -7, a box at z 20 has its near face at 19,
    // which is 26 units from the camera.
    go->transform()->SetPosition({0, 3, z});
    go->AddComponent<rt::BoxCollider>()->SetSize({2, 2, 2});
    return go;
  }

  // Aim (as a drag does) and fire; returns the shot that left.
  StubShot* Fire() {
    // Read before Shoot(), so the result is the shot that was loaded when firing began, whatever
    // currentBullet() gives afterwards.
    StubShot* shot = loaded();
    MainGameplayDelegats::InvokeOnZoom(true);
    mc->Shoot();
    MainGameplayDelegats::InvokeOnZoom(false);
    return shot;
  }
};

}  // namespace ragshot::test
