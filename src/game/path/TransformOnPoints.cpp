/*
 * Reads the markers under a parent into world points and passes them to the base class: on
 * enabling through Initialize, which leaves the moving flag alone, or on request through OnMove,
 * which raises it.
 */
#include "game/path/TransformOnPoints.h"

#include "game/path/TracePoint.h"
#include "game/path/TracerInfo.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::path {

PointInfos TransformOnPoints::Collect(rt::Transform* parent) {
  _tracePoints = TracePoint::ChildrenOf(parent);
  // The points are a snapshot; markers moved afterwards count only at the next collection.
  return TracerInfo::TracePointToPointInfos(_tracePoints, TransformType::Global);
}

void TransformOnPoints::OnEnable() {
  if (_parentTracePoint) Initialize(Collect(_parentTracePoint.get()));
}

void TransformOnPoints::AllowMove(rt::Transform* parentTracePoint) {
  rt::Transform* parent = rt::IsLive(parentTracePoint) ? parentTracePoint : _parentTracePoint.get();
  if (!parent) {
    rt::Log::Error("There is no points please add it for can make on trade.");
    return;
  }
  OnMove(Collect(parent));
}

}  // namespace ragshot::path
