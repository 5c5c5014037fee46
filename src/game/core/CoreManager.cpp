#include "game/core/CoreManager.h"

#include "game/core/TimeManager.h"

namespace ragshot::core {

void CoreManager::Awake() {
  // Every level starts at normal speed, whatever the last one left.
  TimeManager::Initialize();
  OnInitialize();
}

}  // namespace ragshot::core
