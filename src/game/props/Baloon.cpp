/*
 * Pops the balloon and releases its enemy on contact. Collisions and trigger entries both end in
 * Touched, which filters by layer before it acts. The special camera comes last and depends on the
 * current level having one.
 */
#include "game/props/Baloon.h"

#include "game/character/BulletCharacterInteraction.h"
#include "game/character/Dummy.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsManager.h"
#include "game/physic/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Collision.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void Baloon::OnCollisionEnter(const rt::Collision& collision) {
  Caring::OnCollisionEnter(collision);
  if (collision.collider) Touched(collision.collider->gameObject());
}

// The flying human is kinematic until it strikes, so it meets the balloon through its trigger.
void Baloon::OnTriggerEnter(rt::Collider* other) {
  if (other) Touched(other->gameObject());
}

void Baloon::Touched(rt::GameObject* other) {
  // Contacts from other layers leave the balloon whole.
  if (other->layer() != physic::Layers::Default) return;
  MakeDissapeare();
  if (character::Dummy* enemy = _enemy.get()) enemy->MakeAttack(rt::Vector3::zero());
  main::level::Level* level = main::level::LevelsManager::gameLevel.level.get();
  if (!level || !level->cpecialCamera) return;
  // Only an object with a BulletCharacterInteraction can start the camera.
  if (auto* shot = other->GetComponent<BulletCharacterInteraction>()) shot->ActivateSpecialCamera();
}

}  // namespace ragshot
