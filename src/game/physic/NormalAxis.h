#pragma once

namespace ragshot::physic {

// Orientation of a CrossRay plane.
enum class NormalAxis { Vertical = 0, Horizontal = 1 };

}  // namespace ragshot::physic
