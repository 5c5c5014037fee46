#pragma once

#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldArray.h"
#include "runtime/core/Event.h"

namespace ragshot::metagame {

// The mission counters, saved in "GameStatistics." + id under "Statistics" + mission id.
class GameStatistics : public core::IData {
 public:
  GameStatistics() = default;
  GameStatistics(int id, int missionGroups) { Build(id, missionGroups); }

  void Awake() override {}
  // Design-time: fresh counters, one per mission group known to the missions list.
  void ResetData(int id) override { Build(id, missionGroups_); }
  std::string GetFileName() override { return "GameStatistics." + std::to_string(_id); }
  void Build(int id, int missionGroups);

  void AddValue(int idMission, int value);
  int GetValue(int idMission);
  // Sets the counter back to 0; `value` is not used.
  void MinusValue(int idMission, int value);

  static rt::Event<>& updateCalculate() { return _updateCalculate; }

  int _id = 0;

 private:
  static inline rt::Event<> _updateCalculate;
  data::FieldArray<int> m_Statistics;
  int missionGroups_ = 0;
};

}  // namespace ragshot::metagame
