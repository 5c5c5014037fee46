#pragma once

namespace ragshot::rt {

// An engine module driven by the frame loop (physics, animation, tweens, cameras, rendering).
// Each hook runs at its fixed point of the frame; systems run in ascending `order`.
class Subsystem {
 public:
  virtual ~Subsystem() = default;
  // Inside each fixed step, after FixedUpdate and the routines waiting for the step.
  virtual void FixedStep(float /*dt*/) {}
  // After Update and the frame's routines (game-time delta).
  virtual void Update(float /*dt*/) {}
  // Before LateUpdate (animation).
  virtual void PreLateUpdate(float /*dt*/) {}
  // After LateUpdate (camera brain).
  virtual void PostLateUpdate(float /*dt*/) {}
  virtual void Render() {}
  // The active scene is about to be torn down.
  virtual void OnSceneUnloading() {}
};

}  // namespace ragshot::rt
