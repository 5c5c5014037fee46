/*
 * Sets off an explosive once and spreads the blast through trigger colliders. Explosion enables
 * them and raises isExplode_, after which OnTriggerEnter knocks down enemies, breaks objects and
 * calls Explosion on neighbouring explosives. RemoveColliders ends the reach shortly afterwards,
 * and the object itself is destroyed later.
 */
#include "game/character/ExplodingObject.h"

#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/character/MetalObjectDestroy.h"
#include "game/engine/AudioPlay.h"
#include "game/engine/SenserInfo.h"
#include "game/physic/Layers.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/services/VibrationSdk.h"

namespace ragshot {

void ExplodingObject::OnCollisionEnter(const rt::Collision& collision) {
  rt::GameObject* other = collision.gameObject;
  if (!other) return;
  const int layer = other->layer();
  if (layer == physic::Layers::Detonator || layer == physic::Layers::EnemyPart ||
      layer == physic::Layers::Default)
    Explosion();
}

void ExplodingObject::Explosion() {
  // This also ends chains: two explosives within reach of each other would otherwise keep setting
  // each other off.
  if (isExplode_) return;
  for (const rt::Ref<rt::SphereCollider>& ref : _explosionCollider)
    if (rt::SphereCollider* c = ref.get()) c->SetEnabled(true);
  isExplode_ = true;
  if (rt::GameObject* effect = _expEffect.get()) effect->SetActive(true);
  if (rt::GameObject* body = _body.get()) body->SetActive(false);
  if (engine::AudioPlay* audio = _audioPlay.get()) audio->Play();
  if (_vibrateSencer && _vibrateSencer->isEnable()) rt::services::VibrationSdk::VibratePop();
  StartRoutine(RemoveColliders());
  // The delay keeps the object alive long enough for RemoveColliders to run and for the effect and
  // sound to be noticed.
  rt::Destroy(gameObject(), kDestroyDelay);
}

rt::Routine ExplodingObject::RemoveColliders() {
  co_await rt::WaitForSecondsRealtime(kCollidersLife);
  // Destroys every collider on this object, not just the blast spheres, so nothing touches it
  // during the time it has left.
  for (rt::Collider* c : gameObject()->GetComponents<rt::Collider>()) rt::Destroy(c);
}

void ExplodingObject::OnTriggerEnter(rt::Collider* other) {
  if (!isExplode_ || !other) return;
  rt::GameObject* go = other->gameObject();
  switch (go->layer()) {
    case physic::Layers::EnemyPart: {
      auto* part = go->GetComponent<EnemyInteraction>();
      character::Enemy* enemy = part ? part->enemy() : nullptr;
      if (enemy && !enemy->isDead()) enemy->MakeAttack(rt::Vector3::zero());
      break;
    }
    case physic::Layers::Breakable: {
      IDestroy* breakable = go->GetComponent<IDestroy>();
      // Objects with MetalObjectDestroy withstand the blast even though they sit on the breakable
      // layer.
      if (breakable && !go->GetComponent<main::objects::MetalObjectDestroy>()) breakable->Destory();
      break;
    }
    case physic::Layers::Explosive:
      if (auto* next = go->GetComponent<ExplodingObject>(); next && next != this) next->Explosion();
      break;
    default:
      break;
  }
}

}  // namespace ragshot
