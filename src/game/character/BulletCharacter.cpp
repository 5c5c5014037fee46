/*
 * Flies a posed human as a kinematic figure and turns it into a ragdoll at its first effective
 * contact. Until then FixedUpdate drives the flight and _prevPosition records the last step, from
 * which the hit handlers work out the impact velocity. Both handlers finish in EndFlight, whose
 * isRagdoll flag stops the flight. After StartMakeDestroy and a wait, FixedUpdate removes the
 * human once it has slowed down.
 */
#include "game/character/BulletCharacter.h"

#include "game/camera/CameraController.h"
#include "game/character/BossPart.h"
#include "game/character/CharacterAudio.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/ExplodingObject.h"
#include "game/character/HitEffect.h"
#include "game/character/IDestroy.h"
#include "game/character/SpecialEventButton.h"
#include "game/core/TimeManager.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/physic/Layers.h"
#include "runtime/animation/Animator.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Random.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/time/Time.h"

namespace ragshot {

namespace {

constexpr float kPoseFreezeDelay = 0.25f;
constexpr float kImpactTimeScale = 0.07f;
constexpr float kBossTimeScale = 0.2f;
// Below this squared speed the human no longer harms the enemies it touches.
constexpr float kHarmlessSqrSpeed = 0.05f;
// Below this speed a human that was asked to go vanishes.
constexpr float kRestSpeed = 0.2f;

}  // namespace

// True with exactly one enemy alive; with none left it is false.
bool BulletCharacter::isLastShoot() { return EnemyCounter::enemyAlive() == 1; }

float BulletCharacter::AnimationStopNormalizedDistanse() const {
  return _gameSettings ? _gameSettings->animationStopNormalizedDistanse() : 0.55f;
}

// The pose is set without a blend and the bodies are held kinematic, so that the transform alone
// moves the figure. The force coefficients are reloaded here because a hit changes them in place.
void BulletCharacter::Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) {
  ShootingObject::Initialize(positionForSpawn, poseName);
  SetPosDirect(poseName);
  for (const rt::Ref<rt::Rigidbody>& ref : _rigidbodies) {
    rt::Rigidbody* rb = ref.get();
    if (!rb) continue;
    rb->SetUseGravity(false);
    rb->SetIsKinematic(true);
    rb->SetInterpolation(rt::RigidbodyInterpolation::None);
  }
  const main::level::Settings& settings = main::level::LevelsManager::gameLevel.levelSettings;
  _forceCoeffEnemy = settings.forceCoeffEnemy;
  _forceCoeffEnvironment = settings.forceCoeffEnmvironment;
}

// Lets the starting pose play for a quarter of a second, then freezes it.
void BulletCharacter::Start() { freeze_ = StartRoutine(StopAnimationWait()); }

void BulletCharacter::OnEnable() {
  poseSubscription_ = MainGameplayDelegats::onChangePose.Subscribe(
      this, [this](const std::string& poseName) { ChangePose(poseName); });
}

// Pairs with OnEnable, so a disabled human no longer follows pose changes.
void BulletCharacter::OnDisable() {
  MainGameplayDelegats::onChangePose.Unsubscribe(poseSubscription_);
}

rt::Routine BulletCharacter::StopAnimationWait() {
  co_await rt::WaitForSeconds(kPoseFreezeDelay);
  if (rt::Animator* animator = _animator.get()) animator->SetSpeed(0);
}

// The speed goes back to 1 first, since a frozen animator would not blend. The old freeze has to
// be cancelled: for a change 0.2 seconds after Start it would strike 0.05 seconds later, in the
// middle of the 0.25 second blend.
void BulletCharacter::ChangePose(const std::string& poseName) {
  if (rt::Animator* animator = _animator.get()) {
    animator->SetSpeed(1);
    animator->CrossFade(poseName, 0.25f, -1, 0, 0.2f);
  }
  // Only the freeze restarts: the clean-up wait and the gray-out of a fired human go on.
  StopRoutine(freeze_);
  freeze_ = StartRoutine(StopAnimationWait());
}

void BulletCharacter::SetPosDirect(const std::string& poseName) {
  if (poseName.empty()) return;  // no pose chosen yet: the template's own holds
  if (rt::Animator* animator = _animator.get()) animator->CrossFade(poseName, 0, -1);
}

// Stops every routine, including a clean-up wait: called within two seconds of StartMakeDestroy,
// it leaves canBeDestroyed unset.
void BulletCharacter::StopAnimation() {
  StopAllRoutines();
  if (rt::Animator* animator = _animator.get()) animator->SetSpeed(0);
}

void BulletCharacter::Shoot() {
  ShootingObject::Shoot();
  if (!isLastShoot()) ShowWave(true);
}

void BulletCharacter::FixedUpdate() {
  if (isShoted_ && !isRagdoll) FlyStep();
  // Needs a main body to read the speed from; without one the human stays.
  if (canBeDestroyed && isShoted_ && !exploding_) {
    rt::Rigidbody* rb = _rigidbody();
    if (rb && rb->velocity().magnitude() < kRestSpeed) MakeExplode(rt::Vector3::up());
  }
}

// Only a well-aimed shot at the last enemy follows the curve; other shots use the base flight.
// _prevPosition must be stored before the move, as the impact velocity depends on it.
void BulletCharacter::CalculateFly() {
  if (!(isLastShoot() && isShootedRight)) {
    ShootingObject::CalculateFly();
    return;
  }
  _prevPosition = transform()->position();
  // Without a curve the last shot flies at the usual speed rather than hanging in the air.
  const float factor =
      _lastShootSpeed.length() == 0 ? 1.0f : _lastShootSpeed.Evaluate(1 - _normalizedDistance());
  const float step = kFlySpeed * rt::Time::deltaTime() * factor;
  transform()->SetPosition(rt::Vector3::MoveTowards(_prevPosition, _targetPos, step));
}

void BulletCharacter::FlyghtHalf() {
  ShootingObject::FlyghtHalf();
  ShowWave(false);
  rt::Animator* animator = _animator.get();
  // A zero distance would divide by zero in the speed below.
  if (!animator || _distance <= 0) return;
  rt::AnimatorStateInfo state = animator->GetCurrentAnimatorStateInfo(0);
  // Skips to three quarters of the current state, then sets a speed inversely proportional to the
  // distance. With the fallback of 0.55 it comes to 25.344 / _distance: 0.96 at 26.4 units and
  // 1.92 at 13.2.
  animator->Play(state.shortNameHash, 0, 0.75f);
  // The pose finishes faster on short shots.
  animator->SetSpeed(21.12f / AnimationStopNormalizedDistanse() / 40.0f * 26.4f / _distance);
}

// A ragdoll that still moves faster than about 0.22 units a second can knock down further enemies,
// but only a hit made in flight sets the slow motion.
void BulletCharacter::MakeAttack(rt::Collider* other) {
  rt::Rigidbody* rb = _rigidbody();
  if (!rb || rb->velocity().sqrMagnitude() <= kHarmlessSqrSpeed) return;
  auto* interaction = other ? other->GetComponent<EnemyInteraction>() : nullptr;
  if (!interaction || !interaction->enemy() || interaction->enemy()->isDead()) return;
  // The impact slow motion comes first: knocking down the last enemy makes the camera set the
  // deeper slow motion of the final hit, which must not be overwritten.
  if (!isRagdoll) TimeManager::SetTimeScale(kImpactTimeScale);
  AttacEnemy(other);
}

// Takes effect once per human. The velocity comes from the last step because the flight moves the
// transform, and a zero dt gives no push instead of a division by zero.
void BulletCharacter::OnHitEnemy() {
  if (isRagdoll || isHitTarget) return;
  isHitTarget = true;
  const float dt = rt::Time::deltaTime() * rt::Time::timeScale();
  const rt::Vector3 v =
      dt > 0 ? (transform()->position() - _prevPosition) / dt : rt::Vector3::zero();
  const float c = _forceCoeffEnemy;
  // Leaves between 0.5 and about 1.17 times the coefficient: 6 becomes 3 to 7.
  _forceCoeffEnemy += rt::Random::Range(-0.5f * c, c / 6.0f);
  MakeRagdoll(v, _forceCoeffEnemy);
  EndFlight();
}

// Breakables and special buttons respond even to a human that is already a ragdoll; everything
// after the isRagdoll check happens for the first contact only.
void BulletCharacter::OnHitNotEnemy(rt::Collider* other) {
  if (!other) return;
  rt::GameObject* go = other->gameObject();
  const int layer = go->layer();
  if (layer == physic::Layers::Breakable) {
    IDestroy* destroy = go->GetComponent<IDestroy>();
    // Without an IDestroy the contact is ignored altogether and the human flies on.
    if (!destroy) return;
    // A threshold of 1000 or more keeps the object whole, yet the sound plays and the flight still
    // ends.
    if (destroy->breakThreshold() < 1000) destroy->Destory();
    if (CharacterAudio* audio = _audio.get()) audio->PlayHitSound();
  }
  if (layer == physic::Layers::SpecialButton) {
    if (auto* button = go->GetComponent<SpecialEventButton>()) button->MakeAction();
    SpecialCamera();
  }
  if (isRagdoll || isHitTarget) return;

  const float scale = rt::Time::timeScale();
  // At normal speed a fixed step is used: a last move of 0.3 units gives a speed of 200.
  const float dt = scale == 1.0f ? 0.0015f : rt::Time::deltaTime() * scale;
  const rt::Vector3 v =
      dt > 0 ? (transform()->position() - _prevPosition) / dt : rt::Vector3::zero();
  const float e = _forceCoeffEnvironment;
  _forceCoeffEnvironment += rt::Random::Range(-0.5f * e, 0.5f * e);
  // Makes the push grow as time slows: the factor is 0.25 at scale 1, 1 at 0.25 and about 3.6 at
  // 0.07. A stopped clock skips it, as it would divide by zero.
  if (scale > 0) _forceCoeffEnvironment *= 0.005f / (scale * 0.02f);

  if (layer == physic::Layers::BossPart) {
    if (HitEffect* effect = _hitEffect.get()) effect->MakeEffect(2);
    // Must precede the coefficient below, which reads the time scale back: at 0.2 the factor is
    // 0.005 / 0.004 = 1.25.
    TimeManager::SetTimeScale(kBossTimeScale);
    if (_cameraController) _cameraController->ReturnToCharacter();
    const float c = _forceCoeffEnemy;
    _forceCoeffEnemy += rt::Random::Range(-0.5f * c, c / 6.0f);
    _forceCoeffEnemy *= 0.005f / (rt::Time::timeScale() * 0.02f);
    MakeRagdoll(v, 2 * _forceCoeffEnemy);
  } else {
    MakeRagdoll(v, _forceCoeffEnvironment);
    if (layer == physic::Layers::SpecialButton) {
      // Pinned half a unit above the button, keeping its place across the button's face.
      if (rt::Rigidbody* rb = _rigidbody()) {
        rb->SetUseGravity(false);
        rb->SetIsKinematic(true);
        rt::Transform* body = rb->transform();
        // Only the local height is taken from the new place. From local (1, 4, 2), a new spot at
        // (0, 3, 0) gives (1, 3, 2).
        const rt::Vector3 before = body->localPosition();
        body->SetPosition(go->transform()->position() + go->transform()->up() * 0.5f);
        body->SetLocalPosition({before.x, body->localPosition().y, before.z});
      }
      // Two more bodies are held where they are, so the rest of the figure hangs from them. A
      // shorter list just pins fewer.
      for (size_t index : {size_t{8}, size_t{5}}) {
        if (index >= _rigidbodies.size()) continue;
        if (rt::Rigidbody* rb = _rigidbodies[index].get()) {
          rb->SetUseGravity(false);
          rb->SetIsKinematic(true);
        }
      }
    }
  }

  EndFlight();
  if (isShootedRight && _cameraController) _cameraController->ReturnToCharacter();

  // Comes last: isRagdoll is set by now, so a contact caused by the blast or the boss's reaction
  // cannot end the flight twice.
  if (layer == physic::Layers::Explosive) {
    if (auto* exploding = go->GetComponent<ExplodingObject>()) exploding->Explosion();
  } else if (layer == physic::Layers::BossPart) {
    if (auto* part = go->GetComponent<BossPart>()) part->OnHit();
  }
}

// Called after MakeRagdoll. The animator has to go off, or it would keep posing the limbs against
// the physics.
void BulletCharacter::EndFlight() {
  ShowWave(false);
  isRagdoll = true;
  if (rt::Animator* animator = _animator.get()) animator->SetEnabled(false);
}

void BulletCharacter::SpecialCamera() {
  if (_cameraController) _cameraController->ActivateCpecialCamera();
}

// Only allows the removal; the human stays until FixedUpdate finds it slower than kRestSpeed.
void BulletCharacter::StartMakeDestroy() { StartRoutine(MakeDestroyWait()); }

rt::Routine BulletCharacter::MakeDestroyWait() {
  co_await rt::WaitForSeconds(2);
  canBeDestroyed = true;
}

void BulletCharacter::MakeExplode(const rt::Vector3& direction) {
  // Destruction is delayed, so FixedUpdate could get here again in the meantime.
  if (exploding_) return;
  exploding_ = true;
  // The smoke is detached because it lives for 1 second and the human for only 0.3; as a child it
  // would vanish with its parent.
  if (rt::GameObject* smoke = _smoke.get()) {
    rt::Transform* t = smoke->transform();
    t->SetRotation(rt::Quaternion::FromToRotation(rt::Vector3::forward(), direction));
    smoke->SetActive(true);
    t->SetParent(nullptr, true);
    rt::Destroy(smoke, 1);
  }
  rt::Destroy(gameObject(), 0.3f);
}

void BulletCharacter::ShowWave(bool show) {
  if (rt::GameObject* wave = _wave.get()) wave->SetActive(show);
}

}  // namespace ragshot
