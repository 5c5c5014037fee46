#pragma once

#include <memory>

namespace ragshot::engine {
class SenserInfo;
}
namespace ragshot::metagame {
class PlacementSettings;
}
namespace ragshot::rt {
class GameObject;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::content::ui {

inline constexpr const char* kPlacementViewPrefab = "PlacementView";
inline constexpr const char* kPlacementSelectViewPrefab = "PlacementSelectView";

void RegisterPlacementPrefabs();

struct PlacementsUi {
  rt::GameObject* strip = nullptr;       // the selection strip (on the normal view)
  rt::GameObject* headButton = nullptr;  // opens the placements screen (on the normal view)
};

// The pose strip and the button of the placements screen inside the normal view's `contents`,
// and the screen itself on `canvas`.
PlacementsUi BuildPlacements(rt::Transform* canvas, rt::Transform* contents,
                             std::shared_ptr<metagame::PlacementSettings> settings,
                             std::shared_ptr<engine::SenserInfo> sound,
                             std::shared_ptr<engine::SenserInfo> vibration);

}  // namespace ragshot::content::ui
