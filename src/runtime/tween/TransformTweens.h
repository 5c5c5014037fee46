#pragma once

#include <memory>
#include <optional>

#include "runtime/core/Quaternion.h"
#include "runtime/tween/ITweenTarget.h"
#include "runtime/tween/Tween.h"

namespace ragshot::rt {

// How a rotate tween reads its Euler end value.
enum class RotateMode {
  Fast,           // to those angles, each axis the short way (never more than 180°)
  FastBeyond360,  // to those angles by the full difference, so 720 spins twice
  WorldAxisAdd,   // adds the angles about the world (or parent) axes
  LocalAxisAdd,   // adds the angles about the target's own axes
};

class RotateTween final : public Tween {
 public:
  RotateTween(std::shared_ptr<ITweenTarget> target, const Vector3& endEuler, float duration,
              RotateMode mode, bool local);
  // Overrides the mode's route: true turns each axis the short way, false by the full
  // difference. Relative tweens always turn by the full amount.
  void SetShortestRoute(bool shortest) { shortest_ = shortest; }
  RotateMode mode() const { return mode_; }

 protected:
  bool Startup() override;
  float changeMagnitude() const override { return change_.magnitude(); }
  void Apply(float eased, int increments) override;
  void Release() override { target_.reset(); }

 private:
  std::shared_ptr<ITweenTarget> target_;
  Vector3 end_;
  RotateMode mode_;
  bool local_;
  std::optional<bool> shortest_;
  Quaternion startRotation_;
  Vector3 startEuler_;
  Vector3 change_;
};

// Hops to an end position: `jumps` arcs of height `power` above the straight line.
class JumpTween final : public Tween {
 public:
  JumpTween(std::shared_ptr<ITweenTarget> target, const Vector3& end, float power, int jumps,
            float duration, bool local);

 protected:
  bool Startup() override;
  float changeMagnitude() const override { return (end_ - start_).magnitude(); }
  void Apply(float eased, int increments) override;
  void Release() override { target_.reset(); }

 private:
  std::shared_ptr<ITweenTarget> target_;
  Vector3 start_;
  Vector3 end_;
  float power_;
  int jumps_;
  bool local_;
};

// Turns the target to face a world point.
class LookAtTween final : public Tween {
 public:
  LookAtTween(std::shared_ptr<ITweenTarget> target, const Vector3& point, float duration,
              const Vector3& up);

 protected:
  bool Startup() override;
  float changeMagnitude() const override { return Quaternion::Angle(start_, end_); }
  void Apply(float eased, int increments) override;
  void Release() override { target_.reset(); }

 private:
  std::shared_ptr<ITweenTarget> target_;
  Vector3 point_;
  Vector3 up_;
  Quaternion start_;
  Quaternion end_;
};

}  // namespace ragshot::rt
