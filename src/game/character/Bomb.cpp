/*
 * Flies a capsule of passengers and bursts it once, half-way when isDistributeOnFly is set or on
 * an earlier solid contact. Both paths, and MakeExplosion, end in Hit, where isRagdoll stops the
 * flight and blocks a second burst. The burst swaps the capsule's colliders for the passengers'
 * and flings them out. Later DisablePhysics walks a second list, _bombCharactersList, and drops
 * those that lie still.
 */
#include "game/character/Bomb.h"

#include <limits>

#include "game/camera/CameraController.h"
#include "game/character/BombCharacter.h"
#include "game/character/CharacterAudio.h"
#include "game/core/TimeManager.h"
#include "game/physic/Layers.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot {

void Bomb::Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) {
  ShootingObject::Initialize(positionForSpawn, poseName);
  // Riding passengers touch nothing: the capsule feels for them. Their shapes and triggers
  // come on at the burst, so a flight costs no contacts inside the capsule.
  SetPassengerColliders(false);
}

void Bomb::SetPassengerColliders(bool on) {
  for (const rt::Ref<BombCharacter>& ref : _bombCharacters)
    if (BombCharacter* passenger = ref.get())
      for (rt::Collider* c : passenger->GetComponentsInChildren<rt::Collider>(true))
        c->SetEnabled(on);
}

void Bomb::Shoot() {
  ShootingObject::Shoot();
  if (rt::Vector3::Distance(transform()->position(), _targetPos) < kFollowedDistance)
    OnShootTarget();
  // Runs after OnShootTarget, so no routine pending on the camera controller can switch the view
  // in mid-flight.
  if (_cameraController) _cameraController->StopAllRoutines();
}

void Bomb::Update() {
  if (isShoted_ && !isRagdoll) FlyStep();
}

// Normal speed is restored before Hit, whose delayed slow motion must come after it.
void Bomb::FlyghtHalf() {
  ShootingObject::FlyghtHalf();
  TimeManager::MakeDefaultScale();
  if (isDistributeOnFly && !isRagdoll) Hit();
}

void Bomb::MissShoot() {
  ShootingObject::MissShoot();
  TimeManager::SetTimeScale(kMissTimeScale);
}

void Bomb::OnTriggerEnter(rt::Collider* other) {
  if (!other || !isShoted_) return;
  switch (other->gameObject()->layer()) {
    case physic::Layers::EnemyPart:
    case physic::Layers::Solid:
    case physic::Layers::Breakable:
    case physic::Layers::Explosive:
      break;
    default:
      return;
  }
  // Measured before Hit, which sends _targetPos to minus infinity; taken afterwards, d would be
  // infinite and the camera would never return.
  const float d = rt::Vector3::Distance(transform()->position(), _targetPos);
  if (d > kReturnMin && d < kReturnMax && _cameraController) _cameraController->ReturnToCharacter();
  if (!isRagdoll) Hit();
}

void Bomb::Hit() {
  if (isRagdoll) return;
  for (const rt::Ref<rt::BoxCollider>& ref : _boxCollider)
    if (rt::BoxCollider* c = ref.get()) c->SetEnabled(false);
  // The checkpoints can no longer fire.
  _targetPos.x = -std::numeric_limits<float>::infinity();
  // Set before the passengers are released, so contacts they cause cannot burst the bomb again.
  isRagdoll = true;
  isHitTarget = true;
  SetPassengerColliders(true);
  StartRoutine(SlowMotion());
  Explosion();
}

// Waits in real seconds, so the delay is the same at whatever time scale the burst happens.
rt::Routine Bomb::SlowMotion() {
  co_await rt::WaitForSecondsRealtime(kBurstSlowDelay);
  TimeManager::SetTimeScale(kBurstTimeScale);
}

void Bomb::Explosion() {
  const rt::Vector3 f = transform()->forward() * kForwardPush;
  if (rt::GameObject* shell = _shell.get()) shell->SetActive(false);
  if (rt::GameObject* effect = _burstEffect.get()) {
    effect->SetActive(true);
    effect->transform()->SetParent(nullptr, true);
  }
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list. The last
  // passenger is left out: it gets the plain forward push below, without the spread from the
  // centre.
  for (size_t i = 0; i + 1 < _bombCharacters.size(); ++i)
    if (BombCharacter* passenger = _bombCharacters[i].get())
      passenger->Explosion(f, isDistributeOnFly);
  if (!_bombCharacters.empty()) {
    if (BombCharacter* last = _bombCharacters.back().get(); last && !last->isRagDoll) {
      last->MakeRagdoll2(f, BombCharacter::kPushCoef);
      last->isRagDoll = true;
    }
  }
  if (CharacterAudio* audio = _audio.get()) audio->PlayHitSound();
}

// Stops the previous walk first, since two walks would share one counter and one list.
void Bomb::DisablePhysics() {
  _charactersCounter = 0;
  StopRoutine(walk_);
  if (_bombCharactersList.empty()) {
    isPhysicsDisabled = true;
    return;
  }
  walk_ = StartRoutine(PutToRest());
}

// One pass, one passenger a frame. A resting or vanished one is erased, so the counter already
// points at the next; an awake one is stepped over. With A and C awake and B at rest, B goes, the
// counter ends at 2 of 2 and the pass stops with isPhysicsDisabled still false. DisablePhysics
// must then be called again.
rt::Routine Bomb::PutToRest() {
  while (true) {
    if (_charactersCounter >= static_cast<int>(_bombCharactersList.size())) co_return;
    const auto at = _bombCharactersList.begin() + _charactersCounter;
    BombCharacter* passenger = at->get();
    if (!passenger || passenger->DisablePhysics()) {
      _bombCharactersList.erase(at);
    } else {
      ++_charactersCounter;
    }
    co_await rt::WaitForEndOfFrame();
    if (_bombCharactersList.empty()) {
      isPhysicsDisabled = true;
      co_return;
    }
    if (_charactersCounter == static_cast<int>(_bombCharactersList.size())) co_return;
  }
}

}  // namespace ragshot
