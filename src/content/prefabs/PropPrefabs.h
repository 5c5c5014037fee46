#pragma once

namespace ragshot::content {

// The level props a shot sets off and the buttons that run them: "SpecialEventButton",
// "FallingBox", "IronBall", "Hummer", "Spring", "ThornPlatform", "FerrisWheel",
// "PyrotechnicFirework".
void RegisterPropPrefabs();

}  // namespace ragshot::content
