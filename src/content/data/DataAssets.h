#pragma once

#include <memory>
#include <string>

#include "game/main/level/ADSShow.h"

namespace ragshot::content {

// Registers how each shared data object is read from assets/data/<name>.json.
void RegisterDataAssets();

// Asset names the scenes use.
namespace assets {
inline constexpr const char* kLevelsData = "LevelsData";
inline constexpr const char* kGameSettings = "GameSettings";
inline constexpr const char* kGameData = "GameData";
inline constexpr const char* kCoinsData = "CoinsData";
inline constexpr const char* kSoundInfo = "SoundInfo";
inline constexpr const char* kVibrationInfo = "VibrationInfo";
inline constexpr const char* kGameStatistics = "GameStatistics";
inline constexpr const char* kLevelsManager = "LevelsManager";
inline constexpr const char* kMissionsManager = "MissionsManager";
}  // namespace assets

// Designer values of the environment scenes' level manager.
struct LevelsManagerSettings {
  main::level::ADSShow _ADSVariant1, _ADSVariant2, _ADSVariant3;
};

}  // namespace ragshot::content
