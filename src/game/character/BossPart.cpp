/*
 * Passes a strike to the boss, with _name as the reaction to play.
 */
#include "game/character/BossPart.h"

#include "game/character/BossEnemy.h"

namespace ragshot {

void BossPart::OnHit() {
  if (BossEnemy* boss = _boss.get()) boss->OnHit(_name);
}

}  // namespace ragshot
