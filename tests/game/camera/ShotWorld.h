/*
 * Builds a small headless level for camera tests: a main camera, a level with a player spot, nine
 * switched-off virtual cameras and a camera controller that shares one manager with them. The
 * constructor wires everything without running a frame, so a test can still change the public
 * fields, then calls Start() for the first frame and reads the outcome through live(),
 * activeViews() and timeScale(). The level, the enemy count, the input switch and the time scale
 * are static and outlast a world, so they are reset both before and after it.
 */
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/camera/CameraController.h"
#include "game/core/TimeManager.h"
#include "game/engine/camera/ControllerVirtualCameras.h"
#include "game/engine/camera/VirtualCamerasManager.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/input/Input.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"
#include "runtime/vcam/VirtualCamera.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// Every view tag the camera controller knows.
inline const std::vector<std::string>& AllViewTags() {
  // The order matters: views are handed to the camera component in this order, and activeViews()
  // reports in it, so tests comparing whole lists depend on it.
  static const std::vector<std::string> tags = {"CharacterBack", "ZoomIn",        "Bullet",
                                                "Bullet1",       "Bullet2",       "LastBullet",
                                                "Target",        "BombHitCamera", "CpecialCamera"};
  return tags;
}

// A headless level as the camera sees it: a main camera, a level with its player spot, the
// enemy count, one inactive virtual camera per tag handed to the shared manager, and the
// camera controller (chase chances 100 unless changed before Start()).
struct ShotWorld {
  // Resets at both ends, so values left by an earlier test cannot leak in and this world leaves
  // none behind.
  struct Statics {
    Statics() { Reset(); }
    ~Statics() { Reset(); }
    static void Reset() {
      EnemyCounter::Initialize(0);
      main::level::LevelsManager::gameLevel = {};
      main::level::LevelsManager::isLevelLoaded = false;
      input::ControllerInputs::s_EnableInputs = false;
      TimeManager::defaultScale = 1;
      rt::Time::SetTimeScale(1);
    }
  };

  // Must stay the first member: members are destroyed in reverse order, so the last reset runs
  // only after the test world is gone.
  Statics statics;
  TestWorld w;
  std::shared_ptr<engine::camera::VirtualCamerasManager> cameras =
      std::make_shared<engine::camera::VirtualCamerasManager>();
  // Plain pointers to components of scene objects; this struct does not delete them.
  std::map<std::string, rt::VirtualCamera*> vcams;
  rt::Camera* mainCamera = nullptr;
  main::level::Level* level = nullptr;
  rt::Transform* player = nullptr;
  CameraController* controller = nullptr;
  rt::ParticleSystem* wind = nullptr;

  // Builds everything but lets no frame run, so tests can change designer values first.
  explicit ShotWorld(main::level::Settings settings, int enemies) {
    rt::Input::SetScreenSize(540, 960);
    w.runtime->BeginBuild();  // designer values first, then Awake and OnEnable
    rt::GameObject* camGo = rt::GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 3, -7});
    mainCamera = camGo->AddComponent<rt::Camera>();

    rt::GameObject* levelGo = rt::GameObject::Create("Level");
    level = levelGo->AddComponent<main::level::Level>();
    level->_settings = settings;
    rt::GameObject* playerGo = rt::GameObject::Create("Player", levelGo->transform());
    playerGo->transform()->SetPosition({0, 1.3f, 0});
    player = playerGo->transform();
    level->player = player;
    // The static entry and the level component get the same settings, and the type is derived from
    // them, so the three agree.
    main::level::LevelsManager::gameLevel = {rt::Ref<main::level::Level>(level), settings,
                                             main::level::LevelsManager::LevelToType(settings)};
    main::level::LevelsManager::isLevelLoaded = true;
    EnemyCounter::Initialize(enemies);

    rt::GameObject* rig = rt::GameObject::Create("VirtualCameras");
    std::vector<engine::camera::CameraView> views;
    for (const std::string& tag : AllViewTags()) {
      rt::GameObject* go = rt::GameObject::Create(tag, rig->transform());
      go->transform()->SetPosition({0, 3, -6});
      auto* cam = go->AddComponent<rt::VirtualCamera>();
      // Switched off during the build, so no view is live until a switch picks one.
      go->SetActive(false);
      vcams[tag] = cam;
      views.emplace_back(tag, cam);
    }
    auto* cvc = rig->AddComponent<engine::camera::ControllerVirtualCameras>();
    // The same manager goes to the controller below; with two separate ones the controller would
    // switch among views it does not have.
    cvc->_camerasInfo = cameras;
    cvc->_defaultSwitch = "CharacterBack";
    cvc->_views = views;

    rt::GameObject* controllerGo = rt::GameObject::Create("CameraController");
    controller = controllerGo->AddComponent<CameraController>();
    controller->_cameras = cameras;
    controller->_cameraFollowChance = 100;
    controller->_cameraFollowBombChance = 100;
    rt::GameObject* windGo = rt::GameObject::Create("Wind");
    wind = windGo->AddComponent<rt::ParticleSystem>();
    // Off from the start, so emission seen later was switched on during the test.
    wind->emissionEnabled = false;
    controller->_wind = wind;
    level->sceneContainer.cameraController = controller;
    // Awake and OnEnable run from here, so the references above must be set before this call.
    w.runtime->EndBuild();
  }

  // Runs the first frame (Start of every component).
  void Start() { w.Step(); }

  // This is the controller's own idea of the live view, while activeViews() reads the objects, so
  // comparing them shows whether a switch reached the scene.
  std::string live() const { return controller->currentTag(); }
  // Active virtual cameras, by tag.
  std::vector<std::string> activeViews() const {
    std::vector<std::string> out;
    for (const std::string& tag : AllViewTags())
      if (vcams.at(tag)->gameObject()->activeSelf()) out.push_back(tag);
    return out;
  }
  static float timeScale() { return rt::Time::timeScale(); }
};

}  // namespace ragshot::test
