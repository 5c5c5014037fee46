#pragma once

#include "runtime/core/Object.h"
#include "runtime/tween/TweenHandle.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::path {

// A tween on one object, started and stopped by its owner.
class DOTWeenService {
 public:
  virtual ~DOTWeenService() = default;
  DOTWeenService(const DOTWeenService&) = delete;
  DOTWeenService& operator=(const DOTWeenService&) = delete;

  virtual void StartTween() = 0;
  // Kills the running tween, if any (no completion callback).
  virtual void StopTween();

  const rt::TweenHandle& tween() const { return _tween; }
  bool isPlaying() const { return _tween.IsPlaying(); }

 protected:
  DOTWeenService(rt::Transform* objectToMove, float duration)
      : _objectToMove(objectToMove), _duration(duration) {}

  rt::Ref<rt::Transform> _objectToMove;
  bool _playOnAwake = true;
  float _duration = 5;
  rt::TweenHandle _tween;
};

}  // namespace ragshot::path
