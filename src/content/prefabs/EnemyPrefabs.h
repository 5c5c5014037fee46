#pragma once

#include <memory>
#include <string>
#include <vector>

namespace ragshot::rt {
class AnimatorController;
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

// Animator states every enemy controller holds (besides "Walk", entered on the trigger
// "Walking").
namespace enemy_states {
inline constexpr const char* kIdle = "Idle";
inline constexpr const char* kPhone = "Phone";
inline constexpr const char* kGuard = "Guard";
inline constexpr const char* kWalk = "Walk";
inline constexpr const char* kSurprised = "Surprised";
inline constexpr const char* kRun = "Run";
inline constexpr const char* kLookAround = "LookAround";
inline constexpr const char* kPistolIdle = "Pistol Idle";
inline constexpr const char* kShooting = "Shooting";
inline constexpr const char* kHandsUp = "HandsUp";
inline constexpr const char* kHoldUp = "HoldUp";
}  // namespace enemy_states

// The enemies' controller, starting in `defaultState`; null for an unknown state.
std::shared_ptr<rt::AnimatorController> EnemyController(const std::string& defaultState);
bool IsEnemyState(const std::string& state);

}  // namespace ragshot::content
