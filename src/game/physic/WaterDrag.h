#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Rigidbody;
}

namespace ragshot::physic {

// The volume of a stretch of water, on a trigger: a body that sinks into it is slowed as water
// slows it, and loses that drag when it comes out. A figure that falls in settles on the floor
// below within a second or two, out of sight, instead of sliding on along it for many seconds.
class WaterDrag : public rt::Clonable<WaterDrag> {
 public:
  // Fractions of speed and spin lost each second under water.
  static constexpr float kLinearDamping = 0.95f, kAngularDamping = 0.95f;

  WaterDrag() = default;
  WaterDrag(const WaterDrag& o) : rt::Clonable<WaterDrag>(o) {}

  void OnTriggerEnter(rt::Collider* other) override;
  void OnTriggerExit(rt::Collider* other) override;

 private:
  // A body is in the water while any of its colliders is.
  struct Inside {
    rt::Ref<rt::Rigidbody> body;
    int colliders = 0;
  };
  std::vector<Inside> inside_;
};

}  // namespace ragshot::physic
