/*
 * Carries a fired object to its target and reports the strike on an enemy. Initialize parks it as
 * a kinematic body, Shoot fixes the starting distance and frees it from its parent, and each
 * FlyStep then moves it and checks how much of the way is left. That remaining fraction triggers
 * the slow motion, the camera stop and finally the miss, in that order.
 */
#include "game/character/ShootingObject.h"

#include "game/camera/CameraController.h"
#include "game/character/CharacterAudio.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/HitEffect.h"
#include "game/core/TimeManager.h"
#include "game/main/level/LevelsManager.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot {

// A hit on a transform placed exactly at the world origin is treated as no hit.
bool ShootingObject::CountsAsHit(bool struck, const rt::RaycastHit& hit) {
  return struck && hit.collider && hit.transform &&
         hit.transform->position() != rt::Vector3::zero();
}

// Fraction of the way still to go: 1 at the start, 0 at the target. A shot fired with no distance
// to cover reads as 0.
float ShootingObject::_normalizedDistance() const {
  if (_distance <= 0) return 0;
  return rt::Vector3::Distance(transform()->position(), _targetPos) / _distance;
}

void ShootingObject::Initialize(const rt::Vector3& positionForSpawn, const std::string&) {
  transform()->SetLocalPosition(positionForSpawn);
  if (rt::Rigidbody* rb = _rigidbody()) rb->SetIsKinematic(true);
  _cameraController = nullptr;
  if (main::level::Level* level = main::level::LevelsManager::gameLevel.level.get())
    _cameraController = level->sceneContainer.cameraController;
}

void ShootingObject::StartMakeDestroy() { rt::Destroy(gameObject()); }

// _targetPos must be set before this call, since _distance is measured here and every later
// fraction is divided by it.
void ShootingObject::Shoot() {
  // The main body stays kinematic in flight: the flight carries it by its transform, and a
  // kinematic body reports the speed it is carried at, which the strike on an enemy reads.
  // It goes dynamic with the rest of the figure at the ragdoll switch.
  if (rt::Rigidbody* rb = _rigidbody()) {
    rb->SetUseGravity(false);
    _distance = rt::Vector3::Distance(rb->transform()->position(), _targetPos);
  } else {
    _distance = rt::Vector3::Distance(transform()->position(), _targetPos);
  }
  isShoted_ = true;
  transform()->SetParent(nullptr, true);
  if (CharacterAudio* audio = _audio.get()) audio->PlayShootSound();
}

// Move first, so the checks see the new position.
void ShootingObject::FlyStep() {
  CalculateFly();
  CalculateDistanceOnFly();
}

void ShootingObject::CalculateFly() {
  _prevPosition = transform()->position();
  transform()->SetPosition(
      rt::Vector3::MoveTowards(_prevPosition, _targetPos, kFlySpeed * rt::Time::deltaTime()));
}

// For a shot of 40 units, the stages come with less than 20, 8 and 2 units left. The first two
// need isShootedRight and happen once each; the returns allow one stage per step.
void ShootingObject::CalculateDistanceOnFly() {
  if (isShootedRight) {
    if (_normalizedDistance() < 0.5f && !isFlightHalf) {
      FlyghtHalf();
      return;
    }
    if (_normalizedDistance() < 0.2f && !isFlightClose) {
      StopCamera();
      return;
    }
  }
  if (_normalizedDistance() < 0.05f) MissShoot();
}

void ShootingObject::FlyghtHalf() {
  isFlightHalf = true;
  TimeManager::SetTimeScale(0.2f);
  if (_cameraController) _cameraController->OnPassHalfPath(_targetPos);
}

void ShootingObject::StopCamera() {
  if (_cameraController) _cameraController->CameraStop();
  isFlightClose = true;
}

// Sends the object on 200 units straight ahead instead of stopping it. _distance keeps its old
// value, so after a 40 unit shot the fraction jumps to 5 and the miss is not repeated until the
// new target is near.
void ShootingObject::MissShoot() {
  _targetPos = transform()->position() + transform()->forward() * 200.0f;
  if (_cameraController) _cameraController->ReturnToCharacter();
}

void ShootingObject::AttacEnemy(rt::Collider* other) {
  auto* interaction = other ? other->GetComponent<EnemyInteraction>() : nullptr;
  character::Enemy* enemy = interaction ? interaction->enemy() : nullptr;
  // Colliders without an enemy behind them and enemies already dead add no damage, effect or
  // statistics.
  if (!enemy || enemy->isDead()) return;
  enemy->MakeAttack(rt::Vector3::zero());
  if (!isRB)
    if (HitEffect* effect = _hitEffect.get()) effect->MakeEffect(1);
  if (!_gameStatistics) return;
  _gameStatistics->AddValue(kStatisticHits, 1);
  // Leg and head hits are counted on top of the general hit counter; other parts raise just that
  // one.
  if (interaction->bodyPart() == "Legs") {
    _gameStatistics->AddValue(kStatisticLegsHits, 1);
  } else if (interaction->bodyPart() == "Head") {
    _gameStatistics->AddValue(kStatisticHeadHits, 1);
  }
}

}  // namespace ragshot
