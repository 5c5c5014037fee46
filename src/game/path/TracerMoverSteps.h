#pragma once

#include <cstddef>
#include <vector>

#include "game/path/PointInfo.h"
#include "runtime/core/Event.h"

namespace ragshot::rt {
class Component;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::path {

class TracerInfo;

// What the movers fed by a path asset share: the checks before they can run and the step to
// the next point.

// Refuses a mover without an asset (one error line, the mover is switched off).
bool RequireTracer(rt::Component& mover, const TracerInfo* points);

// The points to run through, or null (after its log line) when the mover cannot start:
// no asset or no points (switched off), one point to start from, or no target.
const std::vector<PointInfo>* TracerPointsForStart(rt::Component& mover, const TracerInfo* points,
                                                   bool initializeByFirstPoint,
                                                   const rt::Transform* target);

// Index of the next point; past the last one the path's end is raised, a mover that does not
// loop stops, and the index wraps to 0.
void StepToNextPoint(int& index, size_t pointCount, rt::Event<>& onPathEnd, bool looping,
                     bool& moving);

}  // namespace ragshot::path
