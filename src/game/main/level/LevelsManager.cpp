/*
 * Puts the scene's current level in place and publishes it through static members that other code,
 * such as LevelFailedTrigger and the store panel, reads directly. Awake either adopts a level
 * already in the scene or instantiates the one named by the saved index; both ways end in
 * DefineCurrentLevel. Start then decides on ads, and the completed and failed signals arrive until
 * OnDestroy.
 */
#include "game/main/level/LevelsManager.h"

#include "game/data/SaturatingMath.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/storage/PlayerPrefs.h"
#include "runtime/time/Time.h"

namespace ragshot::main::level {

void LevelsManager::Awake() {
  Level* placed = nullptr;
  // Testing mode plays a live level already placed in the scene, so the saved index is not
  // consulted.
  if (_settings && _settings->isTestingMode) {
    for (Level* l : rt::FindObjectsOfType<Level>())
      if (l->gameObject()->IsAlive()) {
        placed = l;
        break;
      }
  }
  if (placed) {
    DefineCurrentLevel(placed);
  } else {
    MakeLoadLevel();
  }
  engine::LevelStatueFailed::Subscribe(this);
  engine::LevelStatueCompleted::Subscribe(this);
  // Set only after loading has succeeded. If the load throws, the flag stays false and OnDestroy
  // has nothing to unsubscribe.
  subscribed_ = true;
  rt::Time::SetVSyncCount(0);
  rt::Time::SetTargetFrameRate(60);
}

void LevelsManager::Start() { DefineADSShowing(_levelData->playerLevel()); }

void LevelsManager::OnDestroy() {
  // Static state outlives this component, so it is lowered here to stop readers from acting on a
  // level that is going away.
  isLevelLoaded = false;
  if (subscribed_) {
    engine::LevelStatueFailed::Unsubscribe(this);
    engine::LevelStatueCompleted::Unsubscribe(this);
    subscribed_ = false;
  }
}

const rt::Prefab& LevelsManager::GetLevel(int idLevel) const {
  if (idLevel < 0 || idLevel >= static_cast<int>(_levels.size()))
    throw rt::ArgumentOutOfRangeException(
        "Index was out of range. Must be non-negative and less "
        "than the size of the collection. (Parameter 'index')");
  return _levels[static_cast<size_t>(idLevel)];
}

void LevelsManager::MakeLoadLevel() {
  int id = _levelData->GetIDLevel();
  rt::Log::Info("_levelData.idLevel: " + std::to_string(id));
  const int count = static_cast<int>(_levels.size());
  // An empty list is left to GetLevel, which throws; there is no index that could replace the
  // saved one.
  if (count > 0 && (id < 0 || id >= count)) {
    const int replacement = _levelData->ReplaceLevelOutside(count);
    rt::Log::Error(_levelData->GetFileName() + ": saved level " + std::to_string(id) +
                   " is outside this environment's levels 0 to " + std::to_string(count - 1) +
                   "; level " + std::to_string(replacement) + " is loaded instead");
    id = replacement;
  }
  const rt::Prefab& prefab = GetLevel(id);
  rt::GameObject* go = rt::Instantiate(prefab, _levelsContents);
  // A failed instantiation and a prefab without a Level component both arrive as null and throw in
  // DefineCurrentLevel.
  DefineCurrentLevel(go ? go->GetComponent<Level>() : nullptr);
}

void LevelsManager::DefineCurrentLevel(Level* level) {
  if (!level) throw rt::ArgumentNullException("The level is not exists");
  // Published before Initialize and the event, so code run by either already sees the new level
  // and its type.
  gameLevel = GameLevel{rt::Ref<Level>(level), level->settings(), LevelToType(level->settings())};
  isLevelLoaded = true;
  level->Initialize(this, _sceneContainer);
  onLevelLoaded.Invoke(level);
}

// The order of the tests is the priority: a template flagged both boss and bomb is a boss level.
LevelType LevelsManager::LevelToType(const Settings& s) {
  if (s.isBoss) return LevelType::boss;
  if (s.isBomb) return LevelType::bomb;
  if (s.isBonusLevel) return LevelType::bonus;
  return LevelType::standard;
}

// Start passes the player level as playerID. The counter is updated before it is asked, and this
// method only raises allowADSOnLevel, never lowers it.
void LevelsManager::DefineADSShowing(int playerID) {
  _ADSVariant3.UpdateADSEverySeconds(playerID);
  if (_ADSVariant3.IsAllowShowADS(playerID)) allowADSOnLevel = true;
}

void LevelsManager::LevelCompleted() {
  if (IsBonusLevel(gameLevel.levelSettings)) {
    rt::PlayerPrefs::SetInt(
        "BonusLevelCompleted",
        data::SaturatingAdd(rt::PlayerPrefs::GetInt("BonusLevelCompleted", 0), 1));
    // Written out at once rather than left for a later save.
    rt::PlayerPrefs::Save();
  }
}

void LevelsManager::LevelFailed() { rt::Log::Info("LOOOST"); }

}  // namespace ragshot::main::level

namespace ragshot {

void GameScenes::LoadScene(const std::string& sceneName, bool async) {
  if (async) {
    rt::SceneManager::LoadSceneAsync(sceneName);
  } else {
    rt::SceneManager::LoadScene(sceneName);
  }
}

}  // namespace ragshot
