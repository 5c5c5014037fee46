#pragma once

#include <cstdint>

namespace ragshot::content {

// Which of the game's physics layers meet in the physics world: one row per layer that does
// not meet everything, set once at start-up. Ray casts and overlaps ignore it; they choose
// their layers by mask.
struct LayerMatrixRow {
  int layer;
  uint32_t meets;  // the layers it makes pairs with
};

// The rows as the game sets them.
const LayerMatrixRow* LayerMatrixRows(int& count);
// Sets the physics world's layer collision matrix from the rows (every other pair meets).
void ApplyLayerMatrix();

}  // namespace ragshot::content
