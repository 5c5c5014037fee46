#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/character/CharacterMovement.h"
#include "game/core/LiveHandle.h"
#include "game/input/IBeginDrag.h"
#include "game/input/IDrag.h"
#include "game/input/IEndDrag.h"
#include "game/main/store/BulletSkinUpdateService.h"
#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"
#include "runtime/physics/LayerMask.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Camera;
class Image;
class Transform;
}  // namespace ragshot::rt
namespace ragshot::main::level {
class Level;
}
namespace ragshot::character {
class Enemy;
}

namespace ragshot {

class CameraController;
class GameSettings;
class IShooting;

// The player's aim pivot: turns with the drag, fires the loaded object on release and loads the
// next one.
class MainCharacter : public rt::Component,
                      public input::IBeginDrag,
                      public input::IDrag,
                      public input::IEndDrag {
 public:
  static constexpr float kRayLength = 250;
  static constexpr float kMissDistance = 200;
  static constexpr float kMinDragStartY = 20;           // pixels from the bottom of the screen
  static constexpr float kEnableShootLastEnemy = 5.5f;  // real seconds
  static constexpr float kEnableShoot = 3;              // real seconds
  static constexpr float kMissEnableShoot = 0.5f;       // real seconds
  static constexpr float kReloadDelay = 0.5f;           // game seconds
  static constexpr float kCancelTurnSeconds = 0.25f;    // real seconds

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnBeginDrag(input::InputInfo data) override;
  void OnDrag(input::InputInfo data) override;
  void OnEndDrag(input::InputInfo data) override;

  void CancelShoot();
  void MakeAbleShooting() { _canShoot = true; }
  void SetPos(const std::string& obj) { _currentPosition = obj; }
  // A new shot template (skin or shape): replaces the loaded object.
  void OnSkinUpdate(const rt::Prefab& bullet);
  void Reload();
  void Shoot();
  void MakeCameraFollow(rt::Transform* target);
  // The standing figure the aim ray would pick now (hostile or hostage); null for none.
  character::Enemy* AimedFigure() const;

  IShooting* currentBullet() const { return _currentBullet.get(); }
  size_t bulletsOnScreen() const { return _bulletsRendering.size(); }
  int deleteTreshold() const { return _deleteTreshold; }
  bool isShootTarget() const { return _isShootTarget; }
  const std::string& currentPosition() const { return _currentPosition; }

  // Designer values.
  rt::Prefab _bulletPrefab;
  std::shared_ptr<GameSettings> _gameSettings;
  rt::LayerMask _raycastMask = rt::LayerMask::kDefaultRaycastLayers;

  std::optional<CharacterMovement> _characterMovement;
  std::unique_ptr<main::store::BulletSkinUpdateService> _bulletSkinUpdateService;
  rt::Ref<main::level::Level> _level;
  core::LiveHandle<IShooting> _currentBullet;
  std::string _currentPosition;
  rt::Vector3 _positionToSpawnBullet;
  rt::Ref<rt::Image> _targetImage;
  bool _canShoot = false;
  bool isCanceledByButton = false;
  bool _isShootTarget = false;
  rt::Ref<CameraController> _cameraController;
  rt::RoutineHandle canShoot;
  rt::Ref<rt::Camera> _camera;
  int _deleteTreshold = 7;
  std::deque<core::LiveHandle<IShooting>> _bulletsRendering;
  std::vector<core::LiveHandle<IShooting>> _bulletsPhysics;

 private:
  bool CanAim(const input::InputInfo& data) const;
  bool isBomb() const { return isBomb_; }
  // Where the aiming ray starts: the main camera's point under the aim mark.
  rt::Vector3 RayOrigin() const;
  void KeepPhysicsOfNewestBomb();
  rt::Routine EnableShoot(bool lastEnemy);
  rt::Routine MakeEbaleShootingWait();
  rt::Routine ReloadWait();

  // The aim the drag started from: a cancel turns back to it.
  rt::Quaternion aimStart_;
  bool aimStartSet_ = false;
  rt::TweenHandle cancelTurn_;
  int endHitSubscription_ = 0;
  int poseSubscription_ = 0;
  bool subscribed_ = false;
  bool isBomb_ = false;
};

}  // namespace ragshot
