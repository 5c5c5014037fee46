/*
 * Turns a level number into a progression name, such as 7 into Level_7, and reports its start,
 * failure or completion through EventsLogger, with a fixed score of 1.
 */
#include "game/apps/ProgressEvents.h"

#include <string>

#include "game/apps/EventsLogger.h"

namespace ragshot::apps {

namespace {
std::string Progression(int level) { return "Level_" + std::to_string(level); }
}  // namespace

void ProgressEvents::OnLevelStarted(int playerLevel) {
  EventsLogger::ProgressEvent(ProgressionStatus::Start, Progression(playerLevel), 1);
}
void ProgressEvents::OnLevelFieled(int playerLevel) {
  EventsLogger::ProgressEvent(ProgressionStatus::Fail, Progression(playerLevel), 1);
}
void ProgressEvents::OnLevelCompleted(int playerLevel) {
  EventsLogger::ProgressEvent(ProgressionStatus::Complete, Progression(playerLevel), 1);
}

}  // namespace ragshot::apps
