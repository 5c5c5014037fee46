/*
 * Orders placements by comparing ids rather than subtracting, so nothing overflows.
 */
#include "game/metagame/PlacementInfo.h"

namespace ragshot::metagame {

int PlacementInfo::CompareTo(const PlacementInfo* obj) const {
  if (!obj) return 1;
  return id < obj->id ? -1 : (id > obj->id ? 1 : 0);
}

}  // namespace ragshot::metagame
