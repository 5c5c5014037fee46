/*
 * Answers for one mission by passing _id to the manager, which holds the task index, and to the
 * statistics, which hold the counter, so Initialize must run before any claim or query.
 */
#include "game/metagame/Mission.h"

#include "game/engine/CoinsData.h"
#include "game/metagame/GameStatistics.h"
#include "game/metagame/MissionsManager.h"

namespace ragshot::metagame {

void Mission::Initialize(int id, MissionsManager* manager, GameStatistics* statistics) {
  _id = id;
  _manager = manager;
  _statistics = statistics;
}

void Mission::AddValueToStatistics(int value) {
  if (_statistics) _statistics->AddValue(_id, value);
}

bool Mission::MakeClaim() {
  // Read before OnCompletedTask moves the index on; read afterwards it would be the next task's
  // cost. A refused step leaves counter and coins alone.
  int amount = GetTaskCost();
  if (!_manager->OnCompletedTask(_id)) return false;
  _statistics->MinusValue(_id, amount);
  if (_manager->coinsData()) _manager->coinsData()->AddCoins(amount);
  return true;
}

bool Mission::IsHasTask() { return _manager->MissionIsHasTask(_id); }
bool Mission::IsHasNextTask() { return _manager->MissionIsHasNextTask(_id); }
int Mission::GetValue() { return _manager->GetValue(_id); }
int Mission::GetTargetValue() { return _manager->TargetAmountValue(_id); }
int Mission::GetTaskCost() { return _manager->GetTaskCost(_id); }
std::string Mission::GetTaskTitle() { return _manager->GetTaskTitle(_id); }
int Mission::GetCurrentIDTask() { return _manager->GetCurrentIDTask(_id); }

}  // namespace ragshot::metagame
