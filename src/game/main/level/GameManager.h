/*
 * Offers the level's progress as static queries that need no manager at hand, while the Make
 * methods that change it need an instance. MakeStarted comes first, then one of the two endings.
 * The flags and the time are shared by all managers, so they describe the level initialised last.
 */
#pragma once

#include <memory>
#include <string>

#include "game/core/CoreManager.h"
#include "game/engine/LevelStatues.h"
#include "runtime/core/Json.h"

namespace ragshot {
class GameSettings;
namespace engine {
class AudioPlay;
}
namespace main::level {
class LevelsData;
}

// The manager of one level scene: starts, wins and loses the level.
class GameManager : public core::CoreManager {
 public:
  void MakeStarted();
  void MakeCompleted();
  void MakeFailed();

  static bool isStarted() { return s_isStarted; }
  static bool isCompleted() { return s_isCompleted; }
  static bool isFailed() { return s_isFailed; }
  static bool isFinished() { return s_isFailed || s_isCompleted; }
  // False before the start as well as after either ending.
  static bool isPlaying() { return !isFinished() && s_isStarted; }
  // Seconds played once the level is completed; while it is being played, and after a loss, this
  // is the clock reading taken at the start.
  static float time() { return s_time; }
  main::level::LevelsData* levelsData() const { return _levelsData.get(); }

  // The "level_finish" report (with its buffer send) for a level that took `seconds`; the lose
  // screen's skip sends it too.
  static void SendLevelFinish(const main::level::LevelsData& data, float seconds);

  void OnDestroy() override;

  std::shared_ptr<main::level::LevelsData> _levelsData;
  std::shared_ptr<GameSettings> _settings;
  // Optional: without it a win plays no sound.
  engine::AudioPlay* _winAudio = nullptr;

 protected:
  void OnInitialize() override;

 private:
  static rt::Json LevelParameters(const main::level::LevelsData& data);
  void OnABTestCongirated();

  engine::LevelStatueStarted _startStatueObject;
  engine::LevelStatueFailed _failedStatueObject;
  engine::LevelStatueCompleted _completedStatueObject;
  // These three point at the members above, so they are valid just as long as this manager lives.
  core::IGameStatue* _startStatue = &_startStatueObject;
  core::IGameStatue* _failedStatue = &_failedStatueObject;
  core::IGameStatue* _completedStatue = &_completedStatueObject;
  // Kept from OnInitialize so that OnDestroy can end the same subscription.
  int remoteConfigSubscription_ = 0;

  static inline bool s_isStarted = false;
  static inline bool s_isCompleted = false;
  static inline bool s_isFailed = false;
  static inline float s_time = 0;
};

}  // namespace ragshot
