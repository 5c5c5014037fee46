/*
 * Throws a carried item clear of its enemy and pays out its content exactly once. MakeFlyAway
 * frees the body and starts a timer; a landing on the Solid layer or the end of that timer,
 * whichever comes first, leads to MakeDissapeare. The _isRewarded flag, shared by both ways in,
 * decides which call pays.
 */
#include "game/character/Caring.h"

#include "game/engine/AudioPlay.h"
#include "game/engine/CoinsData.h"
#include "game/main/GameData.h"
#include "game/physic/Layers.h"
#include "runtime/animation/Animator.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void Caring::StopAnimator() {
  if (rt::Animator* animator = _animator.get()) animator->SetEnabled(false);
}

void Caring::MakeFlyAway(const rt::Vector3& bodyPosition) {
  StopAnimator();
  // Unparenting keeps the world pose, so the item starts its flight from where it was carried.
  transform()->SetParent(nullptr, true);
  if (rt::Rigidbody* rb = _rigidbody.get()) {
    rb->SetConstraints(rt::RigidbodyConstraints::None);
    rb->SetIsKinematic(false);
    rb->SetUseGravity(true);
    // An item 1 unit to the x side of the body starts at (1, 12, 0); a greater offset gives a
    // faster sideways throw.
    rb->SetVelocity(rt::Vector3::up() * 12.0f + (transform()->position() - bodyPosition));
  }
  StartRoutine(DissapeareAfter(_destroyDelay));
}

rt::Routine Caring::DissapeareAfter(float seconds) {
  co_await rt::WaitForSeconds(seconds);
  MakeDissapeare();
}

void Caring::OnCollisionEnter(const rt::Collision& collision) {
  if (_isRewarded || !collision.collider) return;
  if (collision.collider->gameObject()->layer() != physic::Layers::Solid) return;
  if (rt::GameObject* smoke = _smoke.get(); smoke && collision.contactCount() > 0) {
    const rt::Vector3 normal = collision.GetContact(0).normal;
    // A normal of almost no length gives no direction to look along, so the smoke then keeps its
    // rotation.
    if (normal.sqrMagnitude() > 1e-8f)
      smoke->transform()->SetRotation(rt::Quaternion::LookRotation(normal));
  }
  MakeDissapeare();
}

void Caring::MakeDissapeare() {
  // The timer is not cancelled by a landing, so its later call must end here or the reward would
  // be paid twice.
  if (_isRewarded) return;
  _isRewarded = true;
  if (rt::GameObject* smoke = _smoke.get()) {
    smoke->SetActive(true);
    // Once detached, the smoke stays visible when DeactivateAfter switches this object off.
    smoke->transform()->SetParent(nullptr, true);
  }
  StopAnimator();
  StartRoutine(DeactivateAfter(_disapeareDelay));
  switch (_caring) {
    case EnemyCaring::Key:
      if (_gameData) _gameData->AddKey();
      break;
    case EnemyCaring::MoneyCase:
      if (_coinsData) _coinsData->AddCoins(_coinsInside);
      break;
    default:
      break;
  }
  if (engine::AudioPlay* audio = _audioPlay.get()) audio->Play();
}

rt::Routine Caring::DeactivateAfter(float seconds) {
  co_await rt::WaitForSeconds(seconds);
  gameObject()->SetActive(false);
}

}  // namespace ragshot
