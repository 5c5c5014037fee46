#pragma once

#include <memory>
#include <string>

#include "game/core/CoreInterfaces.h"
#include "game/data/FieldKey.h"
#include "game/engine/testing/Variables.h"

namespace ragshot {
class GameSettings;
namespace main {
class GameData;
}
}  // namespace ragshot

namespace ragshot::main::level {

// The player's place in the level sequence, saved in "LevelsData" + id.
class LevelsData : public core::IData {
 public:
  LevelsData() = default;
  LevelsData(int id, std::shared_ptr<GameSettings> settings, std::shared_ptr<GameData> gameData);
  // The settings point back here; they may outlive this object.
  ~LevelsData() override;
  LevelsData(const LevelsData&) = delete;
  LevelsData& operator=(const LevelsData&) = delete;

  // Binds the console variables "Id Level" and "Id Environment".
  void Awake() override;
  void ResetData(int id) override;
  std::string GetFileName() override { return "LevelsData" + std::to_string(_id); }

  void OnStart();
  void OnWin();
  int GetIDLevel() const;
  int GetIDEnvironment() const;
  void RandomizeLevels(int totalLevels);
  int GetRandomLevelID(int totalLevels, int lastIdLevel) const;
  // For a saved level index outside the environment's `totalLevels` levels (a stale or edited
  // save): the first level, or a random pick in random mode, saved in its place so that the
  // next load is clean. In testing mode nothing is saved and the first level is used.
  int ReplaceLevelOutside(int totalLevels);

  int playerLevel() const { return m_PlayerLevel.value(); }
  int countLevels() const { return m_LevelCount.value(); }
  bool randomLevels() const { return m_LevelRandom.value(); }
  int idEnvironment() const { return GetIDEnvironment(); }
  void SetIdEnvironment(int v) { m_IDEnvironment.SetValue(v); }
  int idLevel() const { return GetIDLevel(); }
  void SetIdLevel(int v) { m_IDLevel.SetValue(v); }
  GameSettings& gameSettings() const { return *_gameSettings; }
  GameData& gameData() const { return *_gameData; }
  int id() const { return _id; }

  // The saved indices, without the testing overrides.
  int savedIDLevel() const { return m_IDLevel.value(); }
  int savedIDEnvironment() const { return m_IDEnvironment.value(); }

  int _id = 0;
  std::shared_ptr<GameSettings> _gameSettings;
  std::shared_ptr<GameData> _gameData;

 private:
  data::FieldKey<int> m_IDEnvironment;
  data::FieldKey<int> m_IDLevel;
  data::FieldKey<int> m_PlayerLevel;
  data::FieldKey<int> m_LevelCount;
  data::FieldKey<bool> m_LevelRandom;
  engine::testing::Variables::Subscription _idLevelVariable;
  engine::testing::Variables::Subscription _idEnvironmentVariable;
};

}  // namespace ragshot::main::level
