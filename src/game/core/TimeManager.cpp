/*
 * Pauses, slows and restores game time through the engine's one global scale; MakeDefaultScale
 * returns to `defaultScale`, which Initialize resets.
 */
#include "game/core/TimeManager.h"

#include "runtime/time/Time.h"

namespace ragshot {

void TimeManager::Initialize() {
  rt::Time::SetTimeScale(1);
  defaultScale = 1;
  rt::Time::SetScreenNeverSleeps(true);
}

void TimeManager::PauseGame() { rt::Time::SetTimeScale(0); }
// Close to stopped but not zero: one game second takes 10000 unscaled seconds.
void TimeManager::PauseSlow() { rt::Time::SetTimeScale(0.0001f); }
void TimeManager::SetTimeScale(float scale) { rt::Time::SetTimeScale(scale); }
void TimeManager::MakeDefaultScale() { rt::Time::SetTimeScale(defaultScale); }

}  // namespace ragshot
