#pragma once

#include <memory>

namespace ragshot::metagame {
class MissionsManager;
class MissionsPanel;
}  // namespace ragshot::metagame
namespace ragshot::rt {
class Button;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content::ui {

// The template name of one missions row.
inline constexpr const char* kMissionViewPrefab = "MissionView";

// Registers the missions row template.
void RegisterMissionViewPrefab();
// The missions screen under `canvas` (a full-screen layer whose window starts closed);
// `showButton` is the button elsewhere on screen that opens it.
metagame::MissionsPanel* BuildMissionsScreen(rt::Transform* canvas,
                                             std::shared_ptr<metagame::MissionsManager> manager,
                                             rt::Button* showButton);

}  // namespace ragshot::content::ui
