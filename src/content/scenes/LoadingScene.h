#pragma once

namespace ragshot::content {

inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kAttributionPrefab = "AttributionSdk";

// Registers the "Loading" scene the game opens on (loading screen, consent screen, reminder
// scheduler) and the attribution service's template.
void RegisterLoadingScene();

}  // namespace ragshot::content
