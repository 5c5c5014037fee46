#pragma once

#include <memory>

#include "game/character/Character.h"
#include "runtime/physics/LayerMask.h"

namespace ragshot::rt {
class Animator;
class AnimatorController;
class CapsuleCollider;
}  // namespace ragshot::rt
namespace ragshot::path {
class TracerInfo;
class TransformOnTracerInfo;
}  // namespace ragshot::path

namespace ragshot::character {

// A figure that stands (or walks its path) on kinematic bodies until something knocks it down,
// or until it loses its footing.
class Dummy : public Character, public IInteractiveCharacter {
 public:
  bool isDead() const override { return _isDead; }
  // Goes down: ragdoll with the given push, animator and walking path off. Once only.
  void MakeAttack(const rt::Vector3& velocity) override;
  // Installs (or remembers) the controller, takes the walking path, makes every body
  // kinematic without gravity.
  virtual void Initialize();

  // Walks `path` with the path mover on this object.
  void SetPath(std::shared_ptr<path::TracerInfo> path);
  void SetDetectionLength(float value) { _detectionLength = value; }
  // Stores the controller and installs it on the animator.
  void SetAnimation(std::shared_ptr<rt::AnimatorController> animation);

  rt::Rigidbody* hipsRigidbody() const { return _rigidbody(); }
  float brakeThreshold() const { return _brakeThreshold; }

  // The ground check.
  void Update() override;

  // Designer values.
  rt::Ref<rt::CapsuleCollider> _capsuleCollider;
  float _brakeThreshold = 10;
  // What counts as ground; an empty mask means the figure needs none (it hangs or floats).
  rt::LayerMask _groundLayer;
  float _detectionLength = 0.3f;
  rt::Ref<rt::Animator> _animator;
  std::shared_ptr<rt::AnimatorController> _animation;
  rt::Ref<path::TransformOnTracerInfo> _path;
  std::shared_ptr<path::TracerInfo> _enemyPath;

  // The ground ray starts this far above the figure's feet so that feet resting exactly on a
  // surface still see it; the ray is lengthened by as much.
  static constexpr float kGroundRayLift = 0.05f;

 protected:
  // The figure's own part of going down, after whatever a subclass does first.
  void GoDown(const rt::Vector3& velocity);

  bool _isDead = false;
};

}  // namespace ragshot::character
