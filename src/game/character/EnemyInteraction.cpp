/*
 * Sorts what touches an enemy's body part by layer and turns the contact into a knockdown, a break
 * or a button action. The owner's state decides the outcome: hazards act on a living enemy, while
 * a body part passes a knockdown on only when its own enemy is dead. Breakables go through
 * TouchBreakable, which can affect both sides of one contact.
 */
#include "game/character/EnemyInteraction.h"

#include "game/character/Enemy.h"
#include "game/character/IDestroy.h"
#include "game/character/SpecialEventButton.h"
#include "game/physic/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void EnemyInteraction::TouchBreakable(character::Enemy* me, rt::Collider* other,
                                      const rt::Vector3& push) {
  IDestroy* breakable = other->gameObject()->GetComponent<IDestroy>();
  if (!breakable || !me) return;
  const rt::Rigidbody* hips = me->hipsRigidbody();
  // This is the squared hip speed: hips at 3 units per second count as 9, so with a magnitude of 2
  // the total of 11 breaks a threshold of 10.
  const float speed = hips ? hips->velocity().sqrMagnitude() : 0;
  // Read once before Destory, so the knockdown test below does not ask a broken object.
  const float magnitude = breakable->GetMagnitude();
  if (breakable->breakThreshold() < speed + magnitude) breakable->Destory();
  if (magnitude > me->brakeThreshold() && !me->isDead()) me->MakeAttack(push);
}

void EnemyInteraction::OnTriggerEnter(rt::Collider* other) {
  if (!other) return;
  character::Enemy* me = enemy();
  switch (other->gameObject()->layer()) {
    case physic::Layers::EnemyPart: {
      auto* part = other->gameObject()->GetComponent<EnemyInteraction>();
      character::Enemy* them = part ? part->enemy() : nullptr;
      if (them && !them->isDead() && me && me->isDead()) them->MakeAttack(rt::Vector3::zero());
      break;
    }
    case physic::Layers::Breakable:
      TouchBreakable(me, other, rt::Vector3::zero());
      break;
    case physic::Layers::SpecialButton:
      if (auto* button = other->gameObject()->GetComponent<SpecialEventButton>())
        button->MakeAction();
      break;
    case physic::Layers::HazardUp:
    case physic::Layers::Hazard:
      // The push follows the hazard's own up direction, so a tilted hazard throws sideways;
      // HazardWorldUp below ignores the tilt.
      if (me && !me->isDead()) me->MakeAttack(other->transform()->up() * 7.5f);
      break;
    case physic::Layers::HazardWorldUp:
      if (me && !me->isDead()) me->MakeAttack(rt::Vector3::up() * 5.0f);
      break;
    default:
      break;
  }
}

}  // namespace ragshot
