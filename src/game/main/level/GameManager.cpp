/*
 * Takes a level from its start to a win or a loss, reporting each step to the progress services
 * and switching the state object. The static flags are cleared in OnInitialize, and the first
 * ending wins: later calls to MakeFailed or MakeCompleted return at once. Level data is told of
 * the start and the win, but not of a loss.
 */
#include "game/main/level/GameManager.h"

#include <cmath>

#include "game/apps/ADSManager.h"
#include "game/apps/ProgressEvents.h"
#include "game/engine/AudioPlay.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Format.h"
#include "runtime/core/Log.h"
#include "runtime/services/EventMetricsSdk.h"
#include "runtime/services/GameAnalyticsSdk.h"
#include "runtime/services/VibrationSdk.h"
#include "runtime/time/Time.h"

namespace ragshot {

using main::level::LevelsData;

namespace {
float RealNow() { return static_cast<float>(rt::Time::realtimeSinceStartup()); }
}  // namespace

void GameManager::OnInitialize() {
  if (_settings) _settings->OnRemoteConfigsUpdatedEvent();
  // Statics outlive the scene, so a result left from the previous level would make isFinished
  // block the ending of this one.
  s_isStarted = s_isCompleted = s_isFailed = false;
  apps::ADSManager::DisplayBanner();
  apps::ADSManager::LoadRewardedVideo();
  apps::ADSManager::LoadInterstitial();
  rt::services::VibrationSdk::Init();
  remoteConfigSubscription_ = rt::services::GameAnalyticsSdk::onRemoteConfigsUpdated().Subscribe(
      this, [this] { OnABTestCongirated(); });
}

void GameManager::OnDestroy() {
  // The callback captures this manager, so it must be removed before the manager is gone.
  rt::services::GameAnalyticsSdk::onRemoteConfigsUpdated().Unsubscribe(remoteConfigSubscription_);
}

void GameManager::OnABTestCongirated() {
  if (_settings) _settings->OnRemoteConfigsUpdatedEvent();
}

rt::Json GameManager::LevelParameters(const LevelsData& data) {
  const GameSettings& settings = data.gameSettings();
  rt::Json p = rt::Json::MakeObject();
  p.set("level_number", data.playerLevel());
  p.set("level_name", settings.GetCurrentLevelName());
  p.set("level_count", data.countLevels());
  p.set("level_diff", "easy");
  // Whole rounds through the level list by integer division: player level 25 with 10 levels gives
  // 2. The zero test avoids dividing by zero.
  p.set("level_loop", settings.totalLevels == 0 ? 0 : data.playerLevel() / settings.totalLevels);
  p.set("level_random", data.randomLevels() ? 1 : 0);
  p.set("level_type", main::level::ToString(main::level::LevelsManager::gameLevel.type));
  p.set("game_mode", "classic");
  return p;
}

void GameManager::SendLevelFinish(const LevelsData& data, float seconds) {
  rt::Json p = LevelParameters(data);
  p.set("result", "win");
  p.set("time", seconds);
  p.set("progress", "100");
  p.set("continue", "0");
  rt::services::EventMetricsSdk::ReportEvent("level_finish", p);
  rt::services::EventMetricsSdk::SendEventsBuffer();
}

// _levelsData is used without a test here and in both endings, so it must be set first.
void GameManager::MakeStarted() {
  s_time = RealNow();
  s_isStarted = true;
  rt::services::EventMetricsSdk::ReportEvent("level_start", LevelParameters(*_levelsData));
  rt::services::EventMetricsSdk::SendEventsBuffer();
  apps::ProgressEvents::OnLevelStarted(_levelsData->playerLevel());
  _levelsData->OnStart();
  SwitchToStatue(_startStatue);
}

void GameManager::MakeFailed() {
  if (isFinished()) return;
  s_isFailed = true;
  // Stops new presses from being accepted; InputEvents still looks for the release of one under
  // way.
  input::ControllerInputs::s_EnableInputs = false;
  apps::ProgressEvents::OnLevelFieled(_levelsData->playerLevel());
  SwitchToStatue(_failedStatue);
}

void GameManager::MakeCompleted() {
  if (isFinished()) return;
  // Until here s_time held the start moment: a start at 12.5 and a win at 40 leave 27.5. A second
  // pass would subtract that duration from the clock, which the isFinished test above prevents.
  s_time = std::fabs(RealNow() - s_time);
  s_isCompleted = true;
  input::ControllerInputs::s_EnableInputs = false;
  apps::ProgressEvents::OnLevelCompleted(_levelsData->playerLevel());
  // Sent before OnWin, so the report describes the level just played whatever OnWin changes in the
  // data.
  SendLevelFinish(*_levelsData, s_time);
  rt::Log::Info("_time: " + rt::FormatGeneral(s_time) + ", _levelsData.playerLevel" +
                std::to_string(_levelsData->playerLevel()));
  _levelsData->OnWin();
  SwitchToStatue(_completedStatue);
  if (_winAudio) _winAudio->Play();
}

}  // namespace ragshot
