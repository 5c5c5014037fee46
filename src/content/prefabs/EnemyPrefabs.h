#pragma once

#include <string>
#include <vector>

namespace ragshot::rt {
class GameObject;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content {

// Registers the enemies and what they carry:
//   "Enemy"        a hostile placeholder, re-rolled into one of the types below at level start
//   "EnemySuit", "EnemyBruiser", "EnemyAgent"   the types it is re-rolled into
//   "EnemyElite"   last in the placeholder's type list, so never rolled; placed by hand
//   "Hostage"      a figure that must not be hit
//   "HoldingEnemy" a hostile holding an item that, once taken, stays taken on later plays
//   "PistolBullet" what pistol carriers fire
//   "EnemyWaypoint" an empty marker that routes name by id
void RegisterEnemyPrefabs();

// The placeholder's type list, in order (the last is never chosen).
const std::vector<std::string>& EnemyTypeNames();

}  // namespace ragshot::content
