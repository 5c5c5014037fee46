#pragma once

#include <deque>
#include <memory>
#include <string>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class ParticleSystem;
class Transform;
}  // namespace ragshot::rt
namespace ragshot::character {
class Dummy;
}
namespace ragshot::engine::camera {
class VirtualCamerasManager;
}
namespace ragshot::main::level {
class Level;
}

namespace ragshot {

// Picks the live view of the level (behind the player, aiming, chasing the shot, on the enemy
// hit, bomb impact, special) and sets the time scale for the shot's dramatic moments.
class CameraController : public rt::Component {
 public:
  // View tags.
  static constexpr const char* kCharacterBack = "CharacterBack";
  static constexpr const char* kZoomIn = "ZoomIn";
  static constexpr const char* kLastBullet = "LastBullet";
  static constexpr const char* kTarget = "Target";
  static constexpr const char* kBombHitCamera = "BombHitCamera";
  static constexpr const char* kCpecialCamera = "CpecialCamera";

  static constexpr float kLastEnemyTimeScale = 0.2f;
  static constexpr float kFinalHitTimeScale = 0.05f;
  static constexpr float kReturnDelay = 1.5f;         // real seconds
  static constexpr float kCpecialCameraDelay = 0.5f;  // real seconds
  static constexpr float kBombViewMaxDistance = 40;
  static constexpr float kBombViewBack = 10;

  void Start() override;
  void OnDestroy() override;

  void MakeDefaultCamera();
  void MakeNotFollowBulletTrue() { _isNotFollowBullet = true; }
  // `targetTransform` is the fired object, `targetEnemy` what it is aimed at.
  void OnShootTarget(rt::Transform* targetTransform, rt::Transform* targetEnemy);
  void OnPassHalfPath(const rt::Vector3& targetPos);
  void CameraStop();
  void ReturnToCharacter();
  void ActivateCpecialCamera();
  rt::Routine CpecialCamera();
  void SwitchCamera(const std::string& tag);
  void SetIsBomb(bool state) { _isBomb = state; }
  void OnLastEnemy() { _isLastEnemy = true; }
  bool isDefaultCamera() const;

  void OnHitTarget(character::Dummy* target);
  void OnZoom(bool state);
  void OnBossOneHP() { _bossIsOneHP = true; }
  void OnLoadedlevel(main::level::Level* level);

  // Tag of the live view, "" when none.
  std::string currentTag() const;

  // Designer values.
  std::shared_ptr<engine::camera::VirtualCamerasManager> _cameras;
  int _cameraFollowChance = 50;
  int _cameraFollowBombChance = 50;
  rt::Ref<rt::ParticleSystem> _wind;

  rt::Ref<rt::Transform> _target;
  rt::Ref<rt::Transform> _player;
  bool _isNotFollowBullet = false;
  bool _isLastEnemy = false;
  bool _isBomb = false;
  std::deque<std::string> _bulletCameras;
  bool _bossIsOneHP = false;

 private:
  rt::Routine ReturnToCharacterRoutine();
  bool IsBossWithHitPointsLeft() const;
  void SetWind(bool on);

  int hitSubscription_ = 0;
  int zoomSubscription_ = 0;
  int loadedSubscription_ = 0;
  int bossSubscription_ = 0;
};

}  // namespace ragshot
