/*
 * Tracks which task each mission has reached and answers for its target, cost and title by using
 * that index in the mission's group. The index is a saved field, while the counter compared with
 * the target lives in GameStatistics. Initialize must hand each Mission its id and this manager
 * before MissionHasClaims is called, because that check goes through the Mission and back here.
 * OnCompletedTask moves an index forward, one task at a time.
 */
#include "game/metagame/MissionsManager.h"

#include "game/engine/CoinsData.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/core/Exceptions.h"

namespace ragshot::metagame {

MissionsManager::MissionsManager(int id, std::shared_ptr<engine::CoinsData> coins,
                                 std::shared_ptr<GameStatistics> statistics,
                                 std::vector<MissionGroup> groups)
    : _coinsData(std::move(coins)),
      _statistics(std::move(statistics)),
      _missionGroups(std::move(groups)) {
  ResetData(id);
}

void MissionsManager::ResetData(int id) {
  _id = id;
  // GetFileName is built from _id and the array is sized from _missionGroups, so both must be set
  // by now.
  m_TaskID = data::FieldArray<int>("Missions", GetFileName(), totalMissions(), true);
  // A task index past the list means the mission is finished; nothing below 0 exists.
  for (int i = 0; i < totalMissions(); ++i) m_TaskID.GetFieldKey(i).SetRange(0, TotalTasks(i));
}

void MissionsManager::Initialize() {
  for (int i = 0; i < totalMissions(); ++i)
    if (_missionGroups[i].mission)
      _missionGroups[i].mission->Initialize(i, this, _statistics.get());
}

const MissionGroup& MissionsManager::Group(int idMission) const {
  if (idMission < 0 || idMission >= totalMissions())
    throw rt::ArgumentOutOfRangeException("Index was out of range. (Parameter 'idMission')");
  return _missionGroups[static_cast<size_t>(idMission)];
}

Mission* MissionsManager::GetMission(int idMission) const { return Group(idMission).mission.get(); }
int MissionsManager::TotalTasks(int idMission) const {
  return static_cast<int>(Group(idMission).amounts.size());
}
int MissionsManager::GetCurrentIDTask(int idMission) { return m_TaskID[idMission]; }

int MissionsManager::TargetAmountValue(int idMission) {
  // at() throws std::out_of_range when the index equals the list size, which the saved range
  // permits, so ask MissionIsHasTask or MissionIsHasNextTask first.
  return Group(idMission).amounts.at(static_cast<size_t>(GetCurrentIDTask(idMission)));
}
int MissionsManager::GetTaskCost(int idMission) {
  return Group(idMission).cost.at(static_cast<size_t>(GetCurrentIDTask(idMission)));
}
std::string MissionsManager::GetTaskTitle(int idMission) {
  return Group(idMission).title.at(static_cast<size_t>(GetCurrentIDTask(idMission)));
}
int MissionsManager::GetValue(int idMission) { return _statistics->GetValue(idMission); }

bool MissionsManager::MissionIsHasTask(int idMission) {
  return GetCurrentIDTask(idMission) < TotalTasks(idMission);
}
bool MissionsManager::MissionIsHasNextTask(int idMission) {
  // With three entries, indexes 0 and 1 pass and 2 does not, though MissionIsHasTask still accepts
  // 2.
  return GetCurrentIDTask(idMission) < TotalTasks(idMission) - 1;
}

bool MissionsManager::MissionHasClaims(int idMission) {
  Mission* m = GetMission(idMission);
  // A finished mission shows no row and pays nothing, so it has nothing to claim.
  return m && m->IsHasNextTask() && m->GetValue() >= m->GetTargetValue();
}

bool MissionsManager::OnCompletedTask(int idMission) {
  // Keeps the index from passing the closing entry: with three entries the second claim sets 2 and
  // a third is refused.
  if (!MissionIsHasNextTask(idMission)) return false;
  m_TaskID[idMission] = GetCurrentIDTask(idMission) + 1;
  return true;
}

void MissionsManager::AddValueToStatistics(int idMission, int value) {
  _statistics->AddValue(idMission, value);
}

}  // namespace ragshot::metagame
