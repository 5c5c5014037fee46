/*
 * Chooses the live virtual camera as a shot runs its course and sets the time scale to match.
 * OnShootTarget stores the target and, for the last enemy, goes straight to the slowed chase;
 * OnPassHalfPath may pick a chase view for other shots; OnHitTarget schedules the return to the
 * character and can show the hit enemy meanwhile. Flags for the last enemy, a bomb, a boss's hit
 * points and an unfollowed shot carry decisions between these calls. A new shot, a zoom change or
 * a hit stops the running routines, so an old return can't interrupt.
 */
#include "game/camera/CameraController.h"

#include "game/character/BossEnemy.h"
#include "game/character/Dummy.h"
#include "game/core/TimeManager.h"
#include "game/engine/camera/VirtualCamerasManager.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/animation/ParticleSystem.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/Camera.h"
#include "runtime/scene/GameObject.h"
#include "runtime/vcam/VirtualCamera.h"

namespace ragshot {

using main::level::LevelsManager;

namespace {
// OnHitTarget moves on to the enemy view only from one of these tags, so a new chase view named in
// the level settings must be added here too.
bool IsChaseView(const std::string& tag) {
  return tag == "Bullet" || tag == "Bullet1" || tag == "Bullet2" ||
         tag == CameraController::kLastBullet || tag == CameraController::kBombHitCamera;
}
}  // namespace

void CameraController::Start() {
  const main::level::Settings& settings = LevelsManager::gameLevel.levelSettings;
  // A working copy, because OnPassHalfPath reorders the queue.
  _bulletCameras.assign(settings.camerasNames.begin(), settings.camerasNames.end());
  SwitchCamera(kCharacterBack);
  if (LevelsManager::isLevelLoaded) {
    if (main::level::Level* level = LevelsManager::gameLevel.level.get()) _player = level->player;
  } else {
    loadedSubscription_ = LevelsManager::onLevelLoaded.Subscribe(
        this, [this](main::level::Level* level) { OnLoadedlevel(level); });
  }
  if (settings.isBoss) _isLastEnemy = true;
  if (_cameras) {
    _cameras->SetLookAt(_player.get(), kCharacterBack);
    _cameras->SetFollow(_player.get(), kCharacterBack);
    _cameras->SetLookAt(_player.get(), kZoomIn);
    _cameras->SetFollow(_player.get(), kZoomIn);
  }
  // With a single enemy from the start, no earlier hit would come to set this flag.
  if (EnemyCounter::enemyAlive() == 1) _isLastEnemy = true;
  hitSubscription_ = EnemyCounter::onHitTarget().Subscribe(
      this, [this](character::Dummy* target) { OnHitTarget(target); });
  zoomSubscription_ =
      MainGameplayDelegats::onZoom.Subscribe(this, [this](bool state) { OnZoom(state); });
  bossSubscription_ = BossEnemy::onOneHP.Subscribe(this, [this] { OnBossOneHP(); });
}

void CameraController::OnDestroy() {
  EnemyCounter::onHitTarget().Unsubscribe(hitSubscription_);
  MainGameplayDelegats::onZoom.Unsubscribe(zoomSubscription_);
  BossEnemy::onOneHP.Unsubscribe(bossSubscription_);
  // This subscription exists only if Start ran before the level was loaded; 0 means there is none.
  if (loadedSubscription_) LevelsManager::onLevelLoaded.Unsubscribe(loadedSubscription_);
  hitSubscription_ = zoomSubscription_ = loadedSubscription_ = bossSubscription_ = 0;
}

void CameraController::OnLoadedlevel(main::level::Level* level) {
  if (level) _player = level->player;
}

std::string CameraController::currentTag() const {
  const engine::camera::CameraView* view = _cameras ? _cameras->currentView() : nullptr;
  return view ? view->tag() : std::string();
}

bool CameraController::isDefaultCamera() const { return currentTag() == kCharacterBack; }

// Start sets the last-enemy flag on boss levels, so this check is what holds back the final slowed
// chase until _bossIsOneHP is set.
bool CameraController::IsBossWithHitPointsLeft() const {
  return LevelsManager::gameLevel.levelSettings.isBoss && !_bossIsOneHP;
}

void CameraController::SetWind(bool on) {
  if (rt::ParticleSystem* wind = _wind.get()) wind->emissionEnabled = on;
}

void CameraController::SwitchCamera(const std::string& tag) {
  if (_cameras) _cameras->SwitchTo(tag);
}

void CameraController::MakeDefaultCamera() {
  SwitchCamera(kCharacterBack);
  TimeManager::MakeDefaultScale();
  _isNotFollowBullet = false;
}

void CameraController::OnZoom(bool state) {
  // Cancels a pending return, which would otherwise pull the camera out of the zoom.
  StopAllRoutines();
  if (state) {
    SwitchCamera(kZoomIn);
    TimeManager::MakeDefaultScale();
  } else if (!_target) {
    SwitchCamera(kCharacterBack);
  }
  // Otherwise a chase in preparation keeps its view.
}

void CameraController::OnShootTarget(rt::Transform* targetTransform, rt::Transform*) {
  StopAllRoutines();
  // Kept even when the last-enemy chase is skipped, since OnZoom and OnPassHalfPath read it later.
  _target = targetTransform;
  if (!_isLastEnemy || _isBomb || IsBossWithHitPointsLeft()) return;
  TimeManager::SetTimeScale(kLastEnemyTimeScale);
  if (_cameras) {
    _cameras->SetLookAt(_target.get(), kLastBullet);
    _cameras->SetFollow(_target.get(), kLastBullet);
  }
  SetWind(true);
  SwitchCamera(kLastBullet);
}

void CameraController::OnPassHalfPath(const rt::Vector3& targetPos) {
  // On a boss level the last-enemy test below then returns, so the shot stays unfollowed at normal
  // speed.
  if (IsBossWithHitPointsLeft()) {
    _isNotFollowBullet = true;
    TimeManager::MakeDefaultScale();
  }
  if (_isLastEnemy) return;
  if (_isBomb) {
    // Scheduled before the view is chosen, so the return also comes when the bomb view is not
    // used.
    ReturnToCharacter();
    int r = rt::Random::Range(0, 100);
    rt::VirtualCamera* live = _cameras ? _cameras->GetVirtualCamera() : nullptr;
    if (r <= _cameraFollowBombChance && currentTag() != kBombHitCamera && live &&
        rt::Vector3::Distance(live->transform()->position(), targetPos) < kBombViewMaxDistance) {
      SwitchCamera(kBombHitCamera);
      // Asked again because the switch changes which camera is live; the distance above was
      // measured from the earlier one.
      if (rt::VirtualCamera* bombCam = _cameras->GetVirtualCamera()) {
        rt::Transform* t = bombCam->transform();
        // Steps back from the hit point along the camera's own forward direction, then turns to
        // face that point.
        t->SetPosition(targetPos - t->forward() * kBombViewBack);
        t->LookAt(targetPos);
      }
      _isNotFollowBullet = false;
    }
    return;
  }
  int r = rt::Random::Range(0, 100);
  // A roll equal to the chance still follows: with a chance of 30, a roll of 30 is chased and 31
  // is not.
  if (r > _cameraFollowChance || _bulletCameras.empty()) {
    // Logged only when the roll called for a chase, so an ordinary miss stays silent.
    if (_bulletCameras.empty() && r <= _cameraFollowChance)
      rt::Log::Error("CameraController: the level lists no chase views; the shot is not chased");
    _isNotFollowBullet = true;
    TimeManager::MakeDefaultScale();
    return;
  }
  _isNotFollowBullet = false;
  // The front name moves to the back, so three views are used in turn and then start over. A shot
  // that is not chased leaves the order as it was.
  std::string tag = _bulletCameras.front();
  _bulletCameras.pop_front();
  _bulletCameras.push_back(tag);
  SwitchCamera(tag);
  if (_cameras) _cameras->SetFollow(_target.get());
  // Marks the preparation as over; from here a zoom-out goes back to the character view.
  _target = nullptr;
}

void CameraController::CameraStop() {
  if (!_isLastEnemy || !_cameras) return;
  // Without a target to look at or follow, the last-bullet view stops tracking the shot.
  _cameras->SetLookAt(nullptr, kLastBullet);
  _cameras->SetFollow(nullptr, kLastBullet);
}

void CameraController::OnHitTarget(character::Dummy* target) {
  // Comes first so that each early exit below still ends with the return to the character.
  ReturnToCharacter();
  if (EnemyCounter::enemyAlive() == 1) _isLastEnemy = true;
  if (_isBomb || _isNotFollowBullet) {
    _isNotFollowBullet = false;
    return;
  }
  // Passing this test also proves that _cameras is set, since currentTag gives an empty string
  // without it; the code below relies on that.
  if (!IsChaseView(currentTag())) return;
  // No enemy is left, so the chase view stays, at the final time scale, until the scheduled return
  // restores the default.
  if (EnemyCounter::enemyAlive() == 0) {
    SetWind(false);
    TimeManager::SetTimeScale(kFinalHitTimeScale);
    return;
  }
  _cameras->SetFollow(nullptr);
  SwitchCamera(kTarget);
  rt::Transform* enemy = rt::IsLive(target) ? target->transform() : nullptr;
  _cameras->SetLookAt(enemy, kTarget);
  _cameras->SetFollow(enemy, kTarget);
  rt::VirtualCamera* targetCam = _cameras->GetVirtualCamera();
  rt::Camera* main = rt::Camera::main();
  if (targetCam && main) {
    // With the main camera at (0, 2, -5) and the enemy at (0, 0, 5), the follow offset becomes (0,
    // 2, -10), so the view starts from where the player was already looking.
    rt::Vector3 at = main->transform()->position();
    targetCam->transform()->SetPosition(at);
    // Following keeps the camera where the view was taken, measured from the enemy.
    if (enemy && targetCam->followSpace() == rt::FollowSpace::World)
      targetCam->SetFollowOffset(at - enemy->position());
    targetCam->InvalidateState();
  }
}

void CameraController::ReturnToCharacter() {
  StopAllRoutines();
  StartRoutine(ReturnToCharacterRoutine());
}

rt::Routine CameraController::ReturnToCharacterRoutine() {
  // Waits in real time, because a slowed time scale would stretch a scaled wait.
  co_await rt::WaitForSecondsRealtime(kReturnDelay);
  // If that view came on during the first wait, it gets a second full delay.
  if (currentTag() == kCpecialCamera) co_await rt::WaitForSecondsRealtime(kReturnDelay);
  MakeDefaultCamera();
  // Raised last, so listeners find the default view and time scale restored.
  EnemyCounter::InvokeOnEndHitTarget();
}

// Leaves other routines running, so a pending return carries on beside this one and recognises the
// view by its tag.
void CameraController::ActivateCpecialCamera() { StartRoutine(CpecialCamera()); }

rt::Routine CameraController::CpecialCamera() {
  main::level::Level* level = LevelsManager::gameLevel.level.get();
  if (!level || !level->cpecialCamera) co_return;
  co_await rt::WaitForSecondsRealtime(kCpecialCameraDelay);
  _isNotFollowBullet = false;
  SwitchCamera(kCpecialCamera);
  // Looked up again because the level may have gone during the wait.
  level = LevelsManager::gameLevel.level.get();
  rt::VirtualCamera* cam = _cameras ? _cameras->GetVirtualCamera() : nullptr;
  if (level && level->cpecialCamera && cam)
    cam->transform()->SetPositionAndRotation(level->cpecialCamera->position(),
                                             level->cpecialCamera->rotation());
}

}  // namespace ragshot
