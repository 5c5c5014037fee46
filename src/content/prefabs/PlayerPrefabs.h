#pragma once

namespace ragshot::content {

// The player ("Player"): a figure holding a pistol, aimed by the drag.
void RegisterPlayerPrefabs();

}  // namespace ragshot::content
