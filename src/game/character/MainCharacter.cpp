/*
 * Turns drags into aim, fires the loaded shot along the view and loads the next one. Start sets
 * the turning limits and loads a shot; releasing a drag calls Shoot, which casts a ray to set the
 * target and choose whether the camera follows. Shoot clears _canShoot and starts a delayed
 * Reload, which sets it again unless _isShootTarget marks the shot as followed. Fired shots enter
 * two lists, one for retiring the oldest and one for resting older bombs.
 */
#include "game/character/MainCharacter.h"

#include "game/camera/CameraController.h"
#include "game/character/Bomb.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/IShooting.h"
#include "game/character/ShootingObject.h"
#include "game/core/TimeManager.h"
#include "game/input/CancelZone.h"
#include "game/input/InputEvents.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/tween/Tweens.h"
#include "runtime/ui/Image.h"

namespace ragshot {

using main::level::LevelsManager;

namespace {
// An aim collider of an enemy that is still standing.
bool IsLiveEnemy(rt::GameObject* aimCollider) {
  auto* interaction = aimCollider->GetComponent<EnemyRaycastInteraction>();
  return interaction && interaction->enemy() && !interaction->enemy()->isDead();
}
}  // namespace

void MainCharacter::Awake() {
  input::InputEvents::SubscribeBegineDrag(this);
  input::InputEvents::SubscribeDrag(this);
  input::InputEvents::SubscribeEndDrag(this);
  // The callbacks capture this object, so the subscriptions are kept for OnDestroy to cancel.
  endHitSubscription_ =
      EnemyCounter::onEndHitTarget().Subscribe(this, [this] { MakeAbleShooting(); });
  poseSubscription_ = MainGameplayDelegats::onChangePose.Subscribe(
      this, [this](const std::string& pose) { SetPos(pose); });
  subscribed_ = true;
}

void MainCharacter::OnDestroy() {
  // The service stops listening to the stores with its owner.
  _bulletSkinUpdateService.reset();
  if (!subscribed_) return;
  input::InputEvents::UnsubscribeBegineDrag(this);
  input::InputEvents::UnsubscribeDrag(this);
  input::InputEvents::UnsubscribeEndDrag(this);
  EnemyCounter::onEndHitTarget().Unsubscribe(endHitSubscription_);
  MainGameplayDelegats::onChangePose.Unsubscribe(poseSubscription_);
  subscribed_ = false;
}

void MainCharacter::Start() {
  const main::level::Settings& settings = LevelsManager::gameLevel.levelSettings;
  float sensitivity = 1;
  if (_gameSettings) {
    sensitivity = _gameSettings->controlSensetivity();
  } else {
    rt::Log::Error("MainCharacter: no game settings are set; the drag turns 1 degree per pixel");
  }
  // The level's "horizontal" angle limits the pitch and its "vertical" one the yaw.
  _characterMovement.emplace(settings.horizontalAngle, settings.verticalAngle, sensitivity,
                             transform());
  // Set before Reload, which passes it to the new shot.
  _positionToSpawnBullet = {0, -0.25f, 0};
  _level = LevelsManager::gameLevel.level;
  if (main::level::Level* level = _level.get()) {
    _targetImage = level->sceneContainer.targetImage;
    _cameraController = level->sceneContainer.cameraController;
  }
  _camera = rt::Camera::main();
  isBomb_ = settings.isBomb;
  if (CameraController* controller = _cameraController.get()) controller->SetIsBomb(isBomb_);
  // The list length at which the oldest shot is retired: the fifth bomb sends the first away and
  // leaves four.
  _deleteTreshold = isBomb_ ? 5 : 7;
  Reload();
  // The selected skin (shape on bomb levels) replaces the designer's template at once, and
  // again whenever another one is selected.
  _bulletSkinUpdateService = std::make_unique<main::store::BulletSkinUpdateService>(isBomb_);
  // Subscribing comes before PrefabInit, so a skin announced during that call is not missed.
  _bulletSkinUpdateService->onSkinUpdate().Subscribe(
      this, [this](const rt::Prefab& bullet) { OnSkinUpdate(bullet); });
  _bulletSkinUpdateService->PrefabInit();
}

bool MainCharacter::CanAim(const input::InputInfo& data) const {
  // The test uses where the drag began, so one started too low stays refused even if the finger
  // moves up.
  return _canShoot && data.initPoint.y >= kMinDragStartY && !isCanceledByButton &&
         EnemyCounter::enemyAlive() != 0;
}

void MainCharacter::OnBeginDrag(input::InputInfo data) {
  if (!CanAim(data)) return;
  // A return turn still under way would fight the new drag. The rotation is saved before the first
  // Rotate so that CancelShoot can restore it.
  cancelTurn_.Kill();
  aimStart_ = transform()->localRotation();
  aimStartSet_ = true;
  MainGameplayDelegats::InvokeOnZoom(true);
}

void MainCharacter::OnDrag(input::InputInfo data) {
  if (!CanAim(data)) return;
  if (_characterMovement) _characterMovement->Rotate(data);
  rt::Image* image = _targetImage.get();
  rt::Transform* panel = image ? image->transform()->parent() : nullptr;
  // A drag begun while shooting was blocked got no zoom from OnBeginDrag, so the aim view is
  // opened here once aiming is allowed.
  if (panel && !panel->gameObject()->activeInHierarchy()) MainGameplayDelegats::InvokeOnZoom(true);
}

void MainCharacter::OnEndDrag(input::InputInfo data) {
  // Letting go on the cancel button (or the strip under it) calls the shot off.
  if (!isCanceledByButton && input::CancelZone::IsInside(data.currentPosition()))
    input::CancelZone::Invoke();
  // Read after Invoke, so a cancel raised by that call takes effect on this same release. Both
  // flags are then restored for the next drag.
  if (isCanceledByButton) {
    _canShoot = true;
    isCanceledByButton = false;
    return;
  }
  CameraController* controller = _cameraController.get();
  // Without a camera controller the aim view counts as on, so shooting still works.
  bool aimViewOn = !controller || !controller->isDefaultCamera();
  if (_canShoot && data.initPoint.y >= kMinDragStartY && EnemyCounter::enemyAlive() != 0 &&
      aimViewOn) {
    Shoot();
    MainGameplayDelegats::InvokeOnZoom(false);
  }
}

void MainCharacter::CancelShoot() {
  MainGameplayDelegats::InvokeOnZoom(false);
  // The two flags block aiming for the rest of this drag; OnEndDrag resets them.
  _canShoot = false;
  isCanceledByButton = true;
  if (aimStartSet_) {
    // Back to where the drag began, quickly and in real time.
    cancelTurn_.Kill();
    cancelTurn_ = rt::Tweens::LocalRotate(transform(), aimStart_.eulerAngles(), kCancelTurnSeconds)
                      .SetUpdate(true);
    aimStartSet_ = false;
  }
}

character::Enemy* MainCharacter::AimedFigure() const {
  rt::RaycastHit hit;
  // Uses the same origin, direction, length and mask as Shoot, so it reports the figure a shot
  // released now would be aimed at.
  if (!rt::Physics::Raycast(RayOrigin(), transform()->forward(), hit, kRayLength, _raycastMask,
                            rt::QueryTriggerInteraction::Collide))
    return nullptr;
  if (!hit.transform || hit.transform->gameObject()->layer() != physic::Layers::EnemyAim)
    return nullptr;
  auto* interaction = hit.transform->gameObject()->GetComponent<EnemyRaycastInteraction>();
  character::Enemy* enemy = interaction ? interaction->enemy() : nullptr;
  return enemy && !enemy->isDead() ? enemy : nullptr;
}

void MainCharacter::OnSkinUpdate(const rt::Prefab& bullet) {
  _bulletPrefab = bullet;
  Reload();
}

void MainCharacter::Reload() {
  if (IShooting* loaded = _currentBullet.get()) {
    if (rt::Transform* t = loaded->transform()) rt::Destroy(t->gameObject());
  }
  // Cleared before loading, so a missing or unsuitable template leaves nothing loaded instead of a
  // handle to the old shot.
  _currentBullet = core::LiveHandle<IShooting>();
  if (!_bulletPrefab) {
    rt::Log::Error("MainCharacter: no shot template is set; nothing is loaded");
  } else if (rt::GameObject* go = rt::Instantiate(_bulletPrefab, transform())) {
    IShooting* shot = go->GetComponent<IShooting>();
    // The part that fires may sit on a child of the template, even an inactive one.
    if (!shot) shot = go->GetComponentInChildren<IShooting>(true);
    if (shot) {
      _currentBullet = core::LiveHandle<IShooting>(shot);
      shot->Initialize(_positionToSpawnBullet, _currentPosition);
    } else {
      rt::Log::Error("MainCharacter: the template '" + _bulletPrefab.name() +
                     "' holds nothing that can be fired");
      rt::Destroy(go);
    }
  }
  // After a followed shot this only clears the mark and leaves _canShoot as it is; after any other
  // shot it allows firing again.
  if (_isShootTarget) {
    _isShootTarget = false;
  } else {
    _canShoot = true;
  }
}

// Starts at the target image's place on screen, or at the camera without an image, or at this
// object without a camera.
rt::Vector3 MainCharacter::RayOrigin() const {
  rt::Camera* camera = _camera.get();
  rt::Image* image = _targetImage.get();
  if (camera && image) return camera->ScreenToWorldPoint(image->transform()->position());
  if (camera) return camera->transform()->position();
  return transform()->position();
}

void MainCharacter::Shoot() {
  if (!_currentBullet) return;
  // canShoot is the routine handle, unlike the flag _canShoot. Stopping the previous timer keeps
  // it from ending this shot's wait early.
  if (canShoot) StopRoutine(canShoot);
  canShoot = StartRoutine(EnableShoot(EnemyCounter::enemyAlive() == 1));
  MainGameplayDelegats::InvokeShoot();
  IShooting* bullet = _currentBullet.get();
  if (!bullet) return;  // a listener took it away
  CameraController* controller = _cameraController.get();

  rt::Vector3 forward = transform()->forward();
  rt::RaycastHit hit;
  bool struck = rt::Physics::Raycast(RayOrigin(), forward, hit, kRayLength, _raycastMask,
                                     rt::QueryTriggerInteraction::Collide);
  if (ShootingObject::CountsAsHit(struck, hit)) {
    bullet->SetTarget(hit.point);
    rt::GameObject* hitObject = hit.transform->gameObject();
    if (hitObject->layer() == physic::Layers::EnemyAim) {
      // A fallen enemy's aim collider still gives the shot its target but does not draw the
      // camera.
      if (IsLiveEnemy(hitObject)) {
        MakeCameraFollow(hit.transform);
        _isShootTarget = true;
      }
    } else if (controller) {
      controller->MakeNotFollowBulletTrue();
      controller->MakeDefaultCamera();
    }
    // The collider's object can differ from hit.transform, so its layer is tested separately.
    // Coming after the branch above, this follow replaces a default camera chosen there.
    rt::GameObject* colliderObject = hit.collider->gameObject();
    if (colliderObject->layer() == physic::Layers::BossPart ||
        (colliderObject->layer() == physic::Layers::Attention &&
         colliderObject->CompareTag("CameraActivator"))) {
      MakeCameraFollow(hit.transform);
      _isShootTarget = true;
    }
  } else {
    // A miss still needs a target, so the shot flies to a point kMissDistance straight ahead.
    bullet->SetTarget(transform()->position() + forward * kMissDistance);
    StartRoutine(MakeEbaleShootingWait());
    if (controller) controller->MakeDefaultCamera();
  }

  _canShoot = false;
  bullet->Shoot();
  _bulletsRendering.push_back(_currentBullet);
  _bulletsPhysics.push_back(_currentBullet);
  // Emptied only now because MakeCameraFollow needs it above. Left set, it would make the coming
  // Reload destroy the shot in flight.
  _currentBullet = core::LiveHandle<IShooting>();
  StartRoutine(ReloadWait());

  // Equality is enough: each shot adds one entry and one is removed on reaching the threshold, so
  // the length never passes it.
  if (static_cast<int>(_bulletsRendering.size()) == _deleteTreshold) {
    core::LiveHandle<IShooting> oldest = _bulletsRendering.front();
    _bulletsRendering.pop_front();
    if (IShooting* old = oldest.get()) old->StartMakeDestroy();
  }
  if (isBomb_) {
    // Every bomb counts as followed, hit or miss, so its Reload does not set _canShoot.
    _isShootTarget = true;
    KeepPhysicsOfNewestBomb();
  }
}

void MainCharacter::KeepPhysicsOfNewestBomb() {
  if (_bulletsPhysics.size() < 2) return;
  // Older bombs put their settled passengers to rest; gone and settled ones leave the list.
  for (size_t i = 0; i + 1 < _bulletsPhysics.size();) {
    // The bound leaves out the newest entry, and erasing keeps i in place because the next entry
    // slides into it. From a gone bomb, A and B, the first is erased, A is put to rest and B is
    // untouched.
    auto* bomb = dynamic_cast<Bomb*>(_bulletsPhysics[i].get());
    if (!bomb || bomb->IsPhysicsDisabled()) {
      _bulletsPhysics.erase(_bulletsPhysics.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    bomb->DisablePhysics();
    ++i;
  }
}

void MainCharacter::MakeCameraFollow(rt::Transform* target) {
  // Works on the loaded shot, so Shoot must call this before it empties _currentBullet.
  IShooting* bullet = _currentBullet.get();
  if (!bullet) return;
  if (CameraController* controller = _cameraController.get())
    controller->OnShootTarget(bullet->transform(), target);
  MainGameplayDelegats::InvokeOnShootTarget(bullet->transform());
  bullet->OnShootTarget();
}

rt::Routine MainCharacter::EnableShoot(bool lastEnemy) {
  // Real time keeps slow motion from stretching the wait, after which the normal time scale
  // returns. The last enemy gets its own delay.
  co_await rt::WaitForSecondsRealtime(lastEnemy ? kEnableShootLastEnemy : kEnableShoot);
  MakeAbleShooting();
  TimeManager::MakeDefaultScale();
}

rt::Routine MainCharacter::MakeEbaleShootingWait() {
  co_await rt::WaitForSecondsRealtime(kMissEnableShoot);
  // Other missed shots are not marked as followed, so their Reload already allows firing; bombs
  // need this call.
  if (isBomb_) MakeAbleShooting();
}

rt::Routine MainCharacter::ReloadWait() {
  // This wait runs in game time, so slow motion delays the reload, unlike the real-time waits
  // above.
  co_await rt::WaitForSeconds(kReloadDelay);
  Reload();
}

}  // namespace ragshot
