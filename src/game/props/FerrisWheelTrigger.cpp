/*
 * Passes a special event on to the wheel's Hit, if one is set.
 */
#include "game/props/FerrisWheelTrigger.h"

#include "game/props/FerrysWheel.h"

namespace ragshot {

void FerrisWheelTrigger::Execute() {
  SpecialEvent::Execute();
  if (FerrysWheel* wheel = _ferrysWheel.get()) wheel->Hit();
}

}  // namespace ragshot
