#pragma once

namespace ragshot::engine::store {
class StoreContainer;
}

namespace ragshot::content::ui {

// Draws the pictures of every product that has none yet from its template, through the
// renderer's render-to-texture: skins standing and facing the player, shapes from above. Done
// once per product for the process; headless runs get blank pictures of the same size.
void DrawProductIcons(engine::store::StoreContainer& container);

}  // namespace ragshot::content::ui
