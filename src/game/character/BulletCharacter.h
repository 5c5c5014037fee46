#pragma once

#include <memory>
#include <string>

#include "game/character/ShootingObject.h"
#include "game/physic/Layers.h"
#include "runtime/core/AnimationCurve.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class Animator;
class Collider;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot {

class GameSettings;

// The fired ragdoll human: holds its pose in flight, slows time on the strike, goes ragdoll with
// the level's force coefficients and vanishes in a puff of smoke once asked to and lying still.
class BulletCharacter : public ShootingObject {
 public:
  void Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) override;
  void Shoot() override;
  // Waits 2 s of game time, then lets the human vanish once it lies still.
  void StartMakeDestroy() override;

  // Cross-fades to `poseName` and holds it still 0.25 s later.
  void ChangePose(const std::string& poseName);
  // Jumps to `poseName` at once.
  void SetPosDirect(const std::string& poseName);
  void StopAnimation();
  // First half of the strike on an enemy body part: knocks the enemy down and slows time.
  void MakeAttack(rt::Collider* other);
  // Second half: the human goes ragdoll with the impact velocity (once).
  void OnHitEnemy();
  // Anything but an enemy body part: breakables, buttons, explosives, boss parts, walls.
  void OnHitNotEnemy(rt::Collider* other);
  // Starts the camera controller's special view.
  void SpecialCamera();
  // Smoke along `direction`, then the human is gone 0.3 s of game time later.
  void MakeExplode(const rt::Vector3& direction);
  void MakeObjectDestroy() { MakeExplode(rt::Vector3::up()); }

  GameSettings* gameSettings() const { return _gameSettings.get(); }
  bool IsRagdoll() const { return isRagdoll; }
  // Exactly one enemy is left.
  static bool isLastShoot();
  float forceCoeffEnemy() const { return _forceCoeffEnemy; }
  float forceCoeffEnvironment() const { return _forceCoeffEnvironment; }

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // Designer values.
  std::shared_ptr<GameSettings> _gameSettings;
  rt::Ref<rt::Animator> _animator;
  rt::Ref<rt::GameObject> _wind;
  rt::Ref<rt::GameObject> _wave;
  rt::Ref<rt::GameObject> _smoke;
  rt::AnimationCurve _lastShootSpeed;

  bool isRagdoll = false;
  bool isHitTarget = false;
  bool canBeDestroyed = false;

 protected:
  void CalculateFly() override;
  void FlyghtHalf() override;

 private:
  rt::Routine StopAnimationWait();
  rt::Routine MakeDestroyWait();
  void ShowWave(bool show);
  // After a strike: no more flight, no more animation.
  void EndFlight();
  float AnimationStopNormalizedDistanse() const;

  float _forceCoeffEnemy = 1;
  float _forceCoeffEnvironment = 1;
  rt::RoutineHandle freeze_;
  int poseSubscription_ = 0;
  bool exploding_ = false;
};

}  // namespace ragshot
