#pragma once

#include <memory>
#include <string>

#include "game/character/Character.h"
#include "game/character/IShooting.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class Collider;
struct RaycastHit;
}  // namespace ragshot::rt
namespace ragshot::metagame {
class GameStatistics;
}

namespace ragshot {

class CameraController;
class HitEffect;

// A fired object: flies straight at its target, passes the checkpoints at half, a fifth and a
// twentieth of the way left, and counts the enemies it strikes.
class ShootingObject : public character::Character, public IShooting {
 public:
  static constexpr float kFlySpeed = 50;  // units per second of game time

  // Mission counters it advances.
  static constexpr int kStatisticHits = 0;
  static constexpr int kStatisticHeadHits = 5;
  static constexpr int kStatisticLegsHits = 6;

  void OnShootTarget() override { isShootedRight = true; }
  void SetTarget(const rt::Vector3& targetPos) override { _targetPos = targetPos; }
  rt::Transform* transform() const override { return rt::Component::transform(); }
  void Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) override;
  // Destroys the object at once.
  void StartMakeDestroy() override;
  void Shoot() override;

  // An aiming ray counts as a hit when it struck a collider whose transform (its body's, else its
  // own) is not at exactly the world origin: objects parked there stand for "nothing".
  static bool CountsAsHit(bool struck, const rt::RaycastHit& hit);

  bool isShoted() const { return isShoted_; }
  // 1 at firing, 0 at the target.
  float _normalizedDistance() const;
  const rt::Vector3& targetPos() const { return _targetPos; }

  // Designer values.
  rt::Ref<HitEffect> _hitEffect;
  std::shared_ptr<metagame::GameStatistics> _gameStatistics;
  // Taken from the loaded level on Initialize.
  CameraController* _cameraController = nullptr;

  bool isShootedRight = false;
  bool isFlightHalf = false;
  bool isFlightClose = false;

 protected:
  // One step of the flight; `Bomb` runs it every frame, the fired human every physics step.
  void FlyStep();
  virtual void CalculateFly();
  // The checkpoints, with the distance left read afresh before each test.
  void CalculateDistanceOnFly();
  virtual void FlyghtHalf();
  virtual void StopCamera();
  virtual void MissShoot();
  // Knocks down the enemy of an enemy body part and counts the hit.
  void AttacEnemy(rt::Collider* other);

  rt::Vector3 _targetPos;
  rt::Vector3 _prevPosition;
  float _distance = 0;
  bool isShoted_ = false;
};

}  // namespace ragshot
