#pragma once

#include <vector>

#include "game/path/TransformOnPattern.h"

namespace ragshot::path {

class TracePoint;

// Follows the markers under a parent, read in world space when enabled.
class TransformOnPoints : public TransformOnPattern {
 public:
  using TransformOnPattern::AllowMove;
  // Starts along the markers under `parentTracePoint` (or the designer's parent when null).
  virtual void AllowMove(rt::Transform* parentTracePoint);
  void OnEnable() override;

  const std::vector<TracePoint*>& tracePoints() const { return _tracePoints; }

  rt::Ref<rt::Transform> _parentTracePoint;

 private:
  PointInfos Collect(rt::Transform* parent);
  std::vector<TracePoint*> _tracePoints;
};

}  // namespace ragshot::path
