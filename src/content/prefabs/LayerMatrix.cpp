#include "content/prefabs/LayerMatrix.h"

#include <iterator>

#include "game/physic/Layers.h"
#include "runtime/physics/Physics.h"

namespace ragshot::content {

namespace {

namespace L = physic::Layers;

constexpr uint32_t kNothing = 0;

// A pair that no rule reads costs a narrow-phase test every step, so it is never made.
constexpr LayerMatrixRow kRows[] = {
    // Enemy aim capsules are read only by the aiming ray; standing in the world, they would
    // pair with the figure's own bones and with everything walking past.
    {L::EnemyAim, kNothing},
};

}  // namespace

const LayerMatrixRow* LayerMatrixRows(int& count) {
  count = static_cast<int>(std::size(kRows));
  return kRows;
}

void ApplyLayerMatrix() {
  for (int a = 0; a < 32; ++a)
    for (int b = a; b < 32; ++b) rt::Physics::IgnoreLayerCollision(a, b, false);
  for (const LayerMatrixRow& row : kRows)
    for (int other = 0; other < 32; ++other)
      if ((row.meets & (1u << other)) == 0) rt::Physics::IgnoreLayerCollision(row.layer, other);
}

}  // namespace ragshot::content
