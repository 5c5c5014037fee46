#include "game/main/level/LevelsData.h"

#include <algorithm>
#include <limits>

#include "game/data/SaturatingMath.h"
#include "game/engine/IntelligentRandom.h"
#include "game/engine/RandomFieldInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/GameSettings.h"
#include "runtime/core/Log.h"
#include "runtime/core/Random.h"
#include "runtime/render/DevConsole.h"

namespace ragshot::main::level {

LevelsData::LevelsData(int id, std::shared_ptr<GameSettings> settings,
                       std::shared_ptr<GameData> gameData)
    : _gameSettings(std::move(settings)), _gameData(std::move(gameData)) {
  ResetData(id);
  // A raw pointer back to this object, which the destructor has to take away again.
  if (_gameSettings) _gameSettings->_levelsData = this;
}

LevelsData::~LevelsData() {
  // A newer LevelsData may have registered itself with the same settings; its pointer must stay.
  if (_gameSettings && _gameSettings->_levelsData == this) _gameSettings->_levelsData = nullptr;
}

void LevelsData::Awake() {
  using engine::testing::Variables;
  Variables::Ensure();
  rt::DevConsole::SetRange(Variables::IDLevel, 0, 15);
  // The last index, not the count: one past it names no environment and the level load fails.
  int environments = _gameSettings ? _gameSettings->totalEnvironments() : 0;
  rt::DevConsole::SetRange(Variables::IDEnvironment, 0, std::max(0, environments - 1));
  // A save from an edited file or a build with more environments would keep the game on its
  // loading screen for good: the first environment takes its place (the level is checked when
  // it loads).
  const int saved = m_IDEnvironment.value();
  if (environments > 0 && (saved < 0 || saved >= environments)) {
    rt::Log::Error(GetFileName() + ": saved environment " + std::to_string(saved) +
                   " is outside the environments 0 to " + std::to_string(environments - 1) +
                   "; environment 0 is loaded instead");
    m_IDEnvironment.SetValue(0);
  }
  _idLevelVariable.Subscribe(Variables::IDLevel, [this] {
    int v = rt::DevConsole::GetInt(Variables::IDLevel);
    m_IDLevel.SetValue(v);
    if (_gameSettings) _gameSettings->indexTestLevel = v;
  });
  _idEnvironmentVariable.Subscribe(Variables::IDEnvironment, [this] {
    int v = rt::DevConsole::GetInt(Variables::IDEnvironment);
    m_IDEnvironment.SetValue(v);
    if (_gameSettings) _gameSettings->indexTextEnvironmont = v;
  });
}

void LevelsData::ResetData(int id) {
  _id = id;
  // The file name is built from _id, so the id must be set before any field is bound. Calling this
  // again with another id points every field at that id's data.
  std::string file = GetFileName();
  m_IDEnvironment = data::FieldKey<int>("IDEnvironment", file, 0, true);
  m_IDLevel = data::FieldKey<int>("IDLevel", file, 0, true);
  m_PlayerLevel = data::FieldKey<int>("PlayerLevel", file, 1, true);
  m_PlayerLevel.SetRange(1, std::numeric_limits<int>::max());
  m_LevelCount = data::FieldKey<int>("LevelCount", file, 1, true);
  m_LevelCount.SetRange(1, std::numeric_limits<int>::max());
  m_LevelRandom = data::FieldKey<bool>("IsRandom", file, false, true);
}

// Counts level starts, not wins; the count stops at the largest int instead of wrapping.
void LevelsData::OnStart() { m_LevelCount.SetValue(data::SaturatingAdd(m_LevelCount.value(), 1)); }

int LevelsData::GetIDLevel() const {
  return _gameSettings && _gameSettings->isTestingMode ? _gameSettings->indexTestLevel
                                                       : m_IDLevel.value();
}

int LevelsData::GetIDEnvironment() const {
  return _gameSettings && _gameSettings->isTestingMode ? _gameSettings->indexTextEnvironmont
                                                       : m_IDEnvironment.value();
}

void LevelsData::OnWin() {
  int L = m_PlayerLevel.value();
  GameSettings& settings = *_gameSettings;
  if (settings.claimSettings.AllowProvideClaim(L) && _gameData) _gameData->SetHasClaim(true);
  // The saved place moves through its own environment: in testing mode the level played may
  // come from another one, whose level count says nothing about the saved place.
  int n = settings.GetEnvironment(m_IDEnvironment.value()).totalLevels;
  int E = settings.totalEnvironments();
  if (m_LevelRandom.value()) {
    RandomizeLevels(n);
  } else if (m_IDLevel.value() < n - 1) {
    m_IDLevel.SetValue(m_IDLevel.value() + 1);
  } else if (m_IDEnvironment.value() < E - 1) {
    rt::Log::Info("totalEnvironments <= _data.idEnvironment - 1: false");
    m_IDEnvironment.SetValue(m_IDEnvironment.value() + 1);
    m_IDLevel.SetValue(0);
  } else {
    m_LevelRandom.SetValue(true);
    RandomizeLevels(n);
  }
  m_PlayerLevel.SetValue(data::SaturatingAdd(L, 1));
}

void LevelsData::RandomizeLevels(int totalLevels) {
  int E = _gameSettings->totalEnvironments();
  m_IDEnvironment.SetValue(rt::Random::Range(0, E));
  int next = GetRandomLevelID(totalLevels, m_IDLevel.value());
  // Environments may hold fewer levels than the one being left: keep the index inside the
  // new environment's list.
  int available = _gameSettings->GetEnvironment(m_IDEnvironment.value()).totalLevels;
  if (available > 0 && next >= available) {
    int fixedIndex = GetRandomLevelID(available, m_IDLevel.value());
    if (fixedIndex >= available) fixedIndex = available - 1;
    // Environments of different sizes make this an ordinary pick, not a warning.
    rt::Log::Info("Random level " + std::to_string(next) + " is beyond environment " +
                  std::to_string(m_IDEnvironment.value()) + " (" + std::to_string(available) +
                  " levels); level " + std::to_string(fixedIndex) + " is used instead");
    next = fixedIndex;
  }
  m_IDLevel.SetValue(next);
}

int LevelsData::ReplaceLevelOutside(int totalLevels) {
  if (totalLevels <= 0 || (_gameSettings && _gameSettings->isTestingMode)) return 0;
  int next = 0;
  if (m_LevelRandom.value()) {
    const int start = _gameSettings ? _gameSettings->startRandomLevel : 0;
    // The clamp keeps the range from being empty when the random start lies past the list: start
    // 12 with 5 levels becomes Range(4, 5), which gives 4.
    next = rt::Random::Range(std::clamp(start, 0, totalLevels - 1), totalLevels);
  }
  m_IDLevel.SetValue(next);
  return next;
}

// Picks a level other than the last one played, from the random start onwards. With start 2 and 10
// levels, last 5 draws from 2 to 4 or 6 to 9, and last 9 draws from 2 to 8.
int LevelsData::GetRandomLevelID(int total, int last) const {
  int s = _gameSettings ? _gameSettings->startRandomLevel : 0;
  if (total < 2) return 0;
  // The last level lies at or before the start, so drawing after the start leaves it out.
  if (s >= last) return rt::Random::Range(s + 1, total);
  if (last < total - 1) {
    engine::random::RandomFieldInfo fields[] = {engine::random::RandomFieldInfo(s, last),
                                                engine::random::RandomFieldInfo(last + 1, total)};
    return engine::random::IntelligentRandom::GetRandomWithField(fields);
  }
  return rt::Random::Range(s, total - 1);
}

}  // namespace ragshot::main::level
