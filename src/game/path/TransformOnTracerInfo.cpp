/*
 * Feeds the base class a copy of a shared path asset's points, so later changes to the asset take
 * effect only when its points are handed over again.
 */
#include "game/path/TransformOnTracerInfo.h"

#include "game/path/TracerInfo.h"
#include "runtime/core/Log.h"

namespace ragshot::path {

namespace {
PointInfos PointsOf(const std::shared_ptr<TracerInfo>& info) {
  // No asset is kept apart from an asset without points: Initialize logs the first and returns,
  // while the second reaches WakeUp, which disables the mover.
  if (!info) return std::nullopt;
  return info->points();
}
}  // namespace

void TransformOnTracerInfo::OnEnable() {
  if (_points) Initialize(PointsOf(_points));
}

void TransformOnTracerInfo::SetPoints(std::shared_ptr<TracerInfo> points) {
  _points = std::move(points);
  Initialize(PointsOf(_points));
}

void TransformOnTracerInfo::AllowMove(std::shared_ptr<TracerInfo> points) {
  const std::shared_ptr<TracerInfo>& use = points ? points : _points;
  if (!use) {
    rt::Log::Error("There is no points please add it for can make on trade.");
    return;
  }
  OnMove(PointsOf(use));
}

}  // namespace ragshot::path
