#pragma once

namespace ragshot::metagame {
class PlacementSettings;
}

namespace ragshot::content::ui {

// Draws the icon of every placement that has none yet: a fired human held in the pose,
// rendered to a texture. Without a screen (headless) the icons stay blank pictures.
void DrawPlacementIcons(metagame::PlacementSettings& settings);

}  // namespace ragshot::content::ui
