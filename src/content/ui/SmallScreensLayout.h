#pragma once

#include <memory>

namespace ragshot {
class GameSettings;
}
namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::main {
class GameData;
}
namespace ragshot::main::level {
class LevelsData;
}
namespace ragshot::main::ui {
class FoundKeyPanel;
class LevelsProgress;
class RateUsPanel;
class SettingsView;
}  // namespace ragshot::main::ui
namespace ragshot::rt {
class Transform;
}

namespace ragshot::content::ui {

inline constexpr const char* kLevelSlotPrefab = "LevelInfoUI";

void RegisterSmallScreenPrefabs();

// The gear button on the normal view (`contents`) and the settings screen on `canvas`.
main::ui::SettingsView* BuildSettings(rt::Transform* canvas, rt::Transform* contents,
                                      std::shared_ptr<engine::SenserInfo> sound,
                                      std::shared_ptr<engine::SenserInfo> vibration);
main::ui::RateUsPanel* BuildRateUs(rt::Transform* canvas);
// The strip of ten levels with the environment's picture, under the level title.
main::ui::LevelsProgress* BuildLevelStrip(rt::Transform* contents,
                                          std::shared_ptr<GameSettings> settings,
                                          std::shared_ptr<main::level::LevelsData> levelsData);
// The key counter that pops up under the title while keys are picked up.
main::ui::FoundKeyPanel* BuildFoundKey(rt::Transform* canvas,
                                       std::shared_ptr<main::GameData> gameData);

}  // namespace ragshot::content::ui
