#pragma once

#include <memory>

namespace ragshot::metagame {
class PlacementSettings;
}

namespace ragshot::content {

// Registers how the reward screens' data objects (placements) are read from assets/data.
void RegisterRewardsAssets();
// The pose list, or null after one log line when it cannot be read.
std::shared_ptr<metagame::PlacementSettings> TryPlacementSettings();

namespace assets {
inline constexpr const char* kPlacementSettings = "PlacementSettings";
}

}  // namespace ragshot::content
