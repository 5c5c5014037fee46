#pragma once

#include <memory>
#include <string>

namespace ragshot::rt {
class AnimatorController;
}  // namespace ragshot::rt

namespace ragshot::content {

// The enemies' animator: the held and breathing poses of every state and the walk and run
// cycles, one shared controller per starting state.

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
