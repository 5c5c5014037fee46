#pragma once

#include <memory>

#include "game/path/TransformOnPattern.h"

namespace ragshot::path {

class TracerInfo;

// Follows a path asset's points (taken as world points), turning fast at each point.
class TransformOnTracerInfo : public TransformOnPattern {
 public:
  using TransformOnPattern::AllowMove;
  const std::shared_ptr<TracerInfo>& Points() const { return _points; }
  // Takes the asset and starts over on its points (the mover's flag decides whether it moves).
  void SetPoints(std::shared_ptr<TracerInfo> points);
  // Starts moving along `points` (or the designer's asset when null).
  virtual void AllowMove(std::shared_ptr<TracerInfo> points);
  void OnEnable() override;
  void DefineRotateSpeed() override { _rotateSpeed = 1000; }

  std::shared_ptr<TracerInfo> _points;
};

}  // namespace ragshot::path
