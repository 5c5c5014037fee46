/*
 * Prints a report line when a level ends. Two subscriptions feed it: a scene load resets the start
 * time and flags, and a shot adds to the count while a level is under way. PostLateUpdate polls
 * the game's state, beginning the report at the start and printing it at the end.
 */
#include "app/LevelWatch.h"

#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "runtime/app/Runtime.h"
#include "runtime/time/Time.h"

namespace ragshot::app {

using main::level::LevelsManager;

LevelWatch::LevelWatch(rt::Runtime& runtime, Printer print)
    : runtime_(runtime), print_(std::move(print)) {
  sceneSubscription_ = runtime_.sceneLoaded.Subscribe([this](const std::string&) {
    sceneLoadTime_ = rt::Time::realtimeSinceStartup();
    started_ = ended_ = false;
  });
  shotSubscription_ = MainGameplayDelegats::onShoot.Subscribe([this] {
    if (started_ && !ended_) ++report_.shots;
  });
}

LevelWatch::~LevelWatch() {
  // The callbacks capture `this`, so they must go before the object does.
  runtime_.sceneLoaded.Unsubscribe(sceneSubscription_);
  MainGameplayDelegats::onShoot.Unsubscribe(shotSubscription_);
}

void LevelWatch::PostLateUpdate(float) {
  if (!started_) {
    if (!LevelsManager::isLevelLoaded || !GameManager::isStarted()) return;
    main::level::Level* level = LevelsManager::gameLevel.level.get();
    GameManager* gm = level ? level->sceneContainer.gameManager : nullptr;
    if (!gm) return;
    started_ = true;
    report_ = LevelReport();
    if (gm->levelsData()) report_.playerLevel = gm->levelsData()->playerLevel();
    report_.levelName = gm->_settings ? gm->_settings->GetCurrentLevelName() : "unknown";
    report_.type = main::level::ToString(LevelsManager::gameLevel.type);
  }
  // Reached in the starting frame too, so a level that finishes at once is still reported.
  // `ended_` prevents repeats.
  if (ended_ || !GameManager::isFinished()) return;
  ended_ = true;
  report_.won = GameManager::isCompleted();
  report_.simTime = rt::Time::realtimeSinceStartup() - sceneLoadTime_;
  if (print_) print_(FormatLevelLine(report_));
}

}  // namespace ragshot::app
