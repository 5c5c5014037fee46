/*
 * Guards the start of a mover and advances its point index. The checks run in a fixed order
 * (asset, points, start point, target) and stop at the first that fails; the first two also
 * disable the mover, the last two leave it enabled.
 */
#include "game/path/TracerMoverSteps.h"

#include "game/path/TracerInfo.h"
#include "runtime/core/Log.h"
#include "runtime/scene/Component.h"

namespace ragshot::path {

bool RequireTracer(rt::Component& mover, const TracerInfo* points) {
  if (points) return true;
  rt::Log::Error("You need add tracer info...");
  mover.SetEnabled(false);
  return false;
}

const std::vector<PointInfo>* TracerPointsForStart(rt::Component& mover, const TracerInfo* points,
                                                   bool initializeByFirstPoint,
                                                   const rt::Transform* target) {
  if (!RequireTracer(mover, points)) return nullptr;
  const auto& p = points->points();
  if (p.empty()) {
    rt::Log::Error("No points for trace...");
    mover.SetEnabled(false);
    return nullptr;
  }
  if (p.size() == 1 && initializeByFirstPoint) {
    rt::Log::Error("There is just one point it's not enough");
    return nullptr;
  }
  if (!target) {
    rt::Log::Info("No target right now ...");
    return nullptr;
  }
  // Points into the asset's own vector, so it holds only while the asset lives and its points are
  // not replaced.
  return &p;
}

void StepToNextPoint(int& index, size_t pointCount, rt::Event<>& onPathEnd, bool looping,
                     bool& moving) {
  ++index;
  if (index < static_cast<int>(pointCount)) return;
  // Listeners run before the stop and the reset: with three points the index is still 3 while they
  // run, and a mover that does not loop stops even if a listener set `moving`.
  onPathEnd.Invoke();
  if (!looping) moving = false;
  index = 0;
}

}  // namespace ragshot::path
