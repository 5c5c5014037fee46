#pragma once

#include "game/main/level/LevelContainer.h"

namespace ragshot::content {

// Set dressing for level files, painted from the environment's palette:
//   "Roof"       a roof to stand on (solid ground, layer 8) with a low lip along its edges;
//                "size", "lip" (false: none), "color"; with "floors" (window rows) it is the
//                top of a building whose front (-z) wall, in "wall", shows them
//   "Building"   a block of a building with window bands on its front (-z) face; solid;
//                "size", "color", "floors" (window rows, 0 for none)
//   "Crate"      a wooden crate that the shot and falling bodies knock about; "size", "mass"
//   "Barrel"     an oil drum, loose like a crate; "mass", "color"
//   "Fence"      a run of posts and rails along x; solid; "length", "height"
//   "Tree"       a trunk and a crown (only the trunk is solid); "height"
//   "AcUnit"     a rooftop air conditioner; solid
//   "WaterTower" a tank on legs; solid
// Palette names read: "roof", "lip", "wall", "window", "crate", "barrel", "fence", "trunk",
// "leaf", "metal".
void RegisterDecorPrefabs();

// The look whose palette the decor takes; the environment scene sets it before its level is
// built. Until then the decor keeps its own colours.
void SetDecorLook(const main::level::EnvironmentLook& look);
const main::level::EnvironmentLook& DecorLook();

}  // namespace ragshot::content
