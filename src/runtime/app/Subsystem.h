#pragma once

namespace ragshot::rt {

// Where each engine system runs among the others (ascending). Systems install themselves on
// first use: `if (!rt.GetSystem<S>()) rt.AddSystem(std::make_unique<S>(), SystemOrder::kS);`
namespace SystemOrder {
inline constexpr int kInput = 0;
inline constexpr int kPhysics = 100;
inline constexpr int kTween = 200;
inline constexpr int kAnimation = 300;
inline constexpr int kParticles = 350;
inline constexpr int kAudio = 400;
inline constexpr int kUi = 500;
inline constexpr int kVirtualCamera = 600;
inline constexpr int kRender = 1000;
}  // namespace SystemOrder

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
