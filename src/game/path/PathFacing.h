#pragma once

#include <string>
#include <vector>

#include "game/path/PointInfo.h"

namespace ragshot::path {

class TracerInfo;

// The facing a walker keeps on each point of its path: every point faces along the leg that
// arrives at it, the first one along the leg that leaves it. Walkers turn quickly towards the
// next point's rotation and take the reached point's rotation on arrival, so with these
// facings they always face the way they walk. Facings are level (a walker stays upright on a
// slope); a leg with no level length (a vertical step or a repeated point) keeps the facing
// before it.
class PathFacing {
 public:
  static void Record(std::vector<PointInfo>& points);
  // The asset file of a walker's path: `info` as JSON text, one point per line, each rotation
  // as level Euler degrees [0, yaw, 0].
  static std::string FileText(const TracerInfo& info);
};

}  // namespace ragshot::path
