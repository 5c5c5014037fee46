/*
 * Sets the shared input flag first and then calls the listeners, so a listener to a start, loss or
 * win already finds the new input state.
 */
#include "game/engine/LevelStatues.h"

#include "game/input/ControllerInputs.h"

namespace ragshot::engine {

void LevelStatueStarted::Start() {
  input::ControllerInputs::s_EnableInputs = true;
  Invoke([](ILevelStarted* l) { l->LevelStarted(); });
}

void LevelStatueFailed::Start() {
  input::ControllerInputs::s_EnableInputs = false;
  Invoke([](ILevelFailed* l) { l->LevelFailed(); });
}

void LevelStatueCompleted::Start() {
  input::ControllerInputs::s_EnableInputs = false;
  Invoke([](ILevelCompleted* l) { l->LevelCompleted(); });
}

}  // namespace ragshot::engine
