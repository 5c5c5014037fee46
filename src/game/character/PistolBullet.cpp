/*
 * Flies a bullet along a straight tween and takes one hit off the player on contact. Initialize
 * must run first: it records the shooter, without whom no hit counts, and starts the move.
 * Contacts then arrive by two routes, the trigger callback and a ray swept in FixedUpdate, and
 * both go through Hit, where _spent lets just one succeed.
 */
#include "game/character/PistolBullet.h"

#include <memory>

#include "game/character/Enemy.h"
#include "game/character/MainCharacterHealth.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/tween/ITweenTarget.h"
#include "runtime/tween/Tweens.h"

namespace ragshot {

namespace {

// Drives a kinematic body in the physics step.
class BodyTweenTarget final : public rt::ITweenTarget {
 public:
  explicit BodyTweenTarget(rt::Rigidbody* body) : body_(body) {}
  rt::Vector3 position() const override { return body_->position(); }
  void SetPosition(const rt::Vector3& p) override { body_->MovePosition(p); }
  rt::Quaternion rotation() const override { return body_->transform()->rotation(); }
  void SetRotation(const rt::Quaternion& q) override { body_->MoveRotation(q); }
  const rt::Object* owner() const override { return body_; }
  bool wantsFixedStep() const override { return true; }

 private:
  rt::Rigidbody* body_;
};

}  // namespace

void PistolBullet::Initialize(const rt::Vector3& playerPosition, character::Enemy* enemy) {
  _enemy = enemy;
  const rt::Vector3 from = transform()->position();
  const float distance = rt::Vector3::Distance(from, playerPosition);
  // With no direction to fly in, the bullet stays put and the sweep stays off.
  if (distance <= 1e-5f) return;
  const rt::Vector3 dir = (playerPosition - from) / distance;
  // The model is turned so that its forward axis points back, away from the player.
  transform()->SetRotation(rt::Quaternion::LookRotation(-dir));
  const rt::Vector3 end = from + dir * 300.0f;
  // The time comes from the distance to the player but is spent on all 300 units: at distance 30
  // and speed 10, the bullet covers them in 3 seconds, averaging 100 units per second.
  const float duration = _speed > 0 ? distance / _speed : 0;
  rt::Rigidbody* body = _rigidbody.get();
  _move = body ? rt::Tweens::Move(std::make_shared<BodyTweenTarget>(body), end, duration)
               : rt::Tweens::Move(transform(), end, duration);
  _lastPosition = from;
  _flying = true;
}

bool PistolBullet::Hit(rt::Collider* other) {
  if (_spent || !other || other->gameObject()->layer() != physic::Layers::PlayerBody) return false;
  character::Enemy* shooter = _enemy.get();
  // Once the shooter is dead or gone, the bullet passes through the player without harm.
  if (!shooter || shooter->isDead()) return false;
  // Set before the damage, so that the other contact route cannot take a second hit.
  _spent = true;
  if (auto* health = other->gameObject()->GetComponent<MainCharacterHealth>()) health->GetDamage(1);
  _move.Kill();
  rt::Destroy(gameObject());
  return true;
}

void PistolBullet::OnTriggerEnter(rt::Collider* other) { Hit(other); }

void PistolBullet::FixedUpdate() {
  if (!_flying || _spent) return;
  const rt::Vector3 now = transform()->position();
  const rt::Vector3 step = now - _lastPosition;
  const float length = step.magnitude();
  if (length > 1e-5f) {
    rt::RaycastHit hit;
    // The ray covers just the stretch flown since the last physics step.
    if (rt::Physics::Raycast(_lastPosition, step / length, hit, length,
                             1u << physic::Layers::PlayerBody,
                             rt::QueryTriggerInteraction::Collide))
      if (Hit(hit.collider)) return;
  }
  _lastPosition = now;
}

}  // namespace ragshot
