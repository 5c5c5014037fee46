/*
 * Removes a held item already recorded as taken, and records it when its holder falls. Start does
 * not call the base version, so the calm flags stay false and attention calls return early.
 */
#include "game/character/HoldingEnemy.h"

#include "game/character/Caring.h"
#include "runtime/app/Runtime.h"
#include "runtime/scene/GameObject.h"
#include "runtime/storage/PlayerPrefs.h"

namespace ragshot::character {

void HoldingEnemy::Start() {
  Caring* item = _caring.get();
  if (item && item->caring() != EnemyCaring::Baloon && rt::PlayerPrefs::GetInt(SavedKey()) == 1) {
    rt::Destroy(item->gameObject());
    _caring = {};
  }
}

void HoldingEnemy::MakeAttack(const rt::Vector3& velocity) {
  if (_isDead) return;
  // Only an item still visible is released and recorded.
  if (Caring* item = _caring.get(); item && item->gameObject()->activeInHierarchy()) {
    item->MakeFlyAway(transform()->position());
    rt::PlayerPrefs::SetInt(SavedKey(), 1);
    rt::PlayerPrefs::Save();
    transform()->SetParent(nullptr, true);
  }
  Enemy::MakeAttack(velocity);
}

}  // namespace ragshot::character
