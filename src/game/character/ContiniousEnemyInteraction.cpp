/*
 * While a Breakable collider stays in the trigger, passes it on each stay callback to the
 * breakable test in EnemyInteraction, with an upward push of 50 in place of an impact velocity.
 */
#include "game/character/ContiniousEnemyInteraction.h"

#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/physic/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void ContiniousEnemyInteraction::OnTriggerStay(rt::Collider* other) {
  if (!other || other->gameObject()->layer() != physic::Layers::Breakable) return;
  EnemyInteraction::TouchBreakable(enemy(), other, rt::Vector3::up() * 50.0f);
}

}  // namespace ragshot
