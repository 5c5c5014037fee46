/*
 * Keeps one saved counter per mission. AddValue and MinusValue both change a counter before
 * raising the shared event, so a listener reads the new value.
 */
#include "game/metagame/GameStatistics.h"

#include <limits>

#include "game/data/SaturatingMath.h"

namespace ragshot::metagame {

void GameStatistics::Build(int id, int missionGroups) {
  _id = id;
  missionGroups_ = missionGroups;
  m_Statistics = data::FieldArray<int>("Statistics", GetFileName(), missionGroups, true);
  m_Statistics.SetRange(0, std::numeric_limits<int>::max());
}

void GameStatistics::AddValue(int idMission, int value) {
  // Saturating, so a counter at the int limit stays there instead of overflowing.
  m_Statistics[idMission] = data::SaturatingAdd(m_Statistics[idMission], value);
  _updateCalculate.Invoke();
}

int GameStatistics::GetValue(int idMission) { return m_Statistics[idMission]; }

void GameStatistics::MinusValue(int idMission, int /*value*/) {
  m_Statistics[idMission] = 0;
  _updateCalculate.Invoke();
}

}  // namespace ragshot::metagame
