/*
 * Declares the mission ladder and the manager that walks it. Each MissionGroup describes the
 * tasks, m_TaskID holds the saved position in them, and the queries combine the two by the
 * mission's place in _missionGroups. Awake runs Initialize, which links the missions back to the
 * manager by raw pointer, so the manager must outlive their use.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldArray.h"
#include "game/metagame/Mission.h"

namespace ragshot::engine {
class CoinsData;
}

namespace ragshot::metagame {

class GameStatistics;

// One mission of the list: a ladder of tasks (target, reward, title); the last entry closes it.
struct MissionGroup {
  std::shared_ptr<Mission> mission;
  // Parallel with cost and title: one task index reads all three, so they need the same length.
  std::vector<int> amounts;
  std::vector<int> cost;
  std::vector<std::string> title;
};

// The mission list and each mission's current task, saved in "Missions" + id.
class MissionsManager : public core::IData {
 public:
  MissionsManager() = default;
  MissionsManager(int id, std::shared_ptr<engine::CoinsData> coins,
                  std::shared_ptr<GameStatistics> statistics, std::vector<MissionGroup> groups);

  void Awake() override { Initialize(); }
  void ResetData(int id) override;
  // Depends on _id, so ResetData must change that before it rebuilds the saved fields.
  std::string GetFileName() override { return "Missions" + std::to_string(_id); }
  void Initialize();

  int totalMissions() const { return static_cast<int>(_missionGroups.size()); }
  int TotalMissions() const { return totalMissions(); }
  Mission* GetMission(int idMission) const;
  int TotalTasks(int idMission) const;
  int GetCurrentIDTask(int idMission);
  int TargetAmountValue(int idMission);
  int GetTaskCost(int idMission);
  std::string GetTaskTitle(int idMission);
  int GetValue(int idMission);
  bool MissionIsHasTask(int idMission);
  bool MissionIsHasNextTask(int idMission);
  bool MissionHasClaims(int idMission);
  bool OnCompletedTask(int idMission);
  void AddValueToStatistics(int idMission, int value);

  engine::CoinsData* coinsData() const { return _coinsData.get(); }
  GameStatistics* statistics() const { return _statistics.get(); }

  int _id = 0;
  std::shared_ptr<engine::CoinsData> _coinsData;
  std::shared_ptr<GameStatistics> _statistics;
  std::vector<MissionGroup> _missionGroups;

 private:
  // Checks the id and throws rt::ArgumentOutOfRangeException, so callers index without checks of
  // their own.
  const MissionGroup& Group(int idMission) const;
  data::FieldArray<int> m_TaskID;
};

}  // namespace ragshot::metagame
