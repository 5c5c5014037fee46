#pragma once

#include <string>

#include "runtime/core/Vector3.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// What the player loads, aims and fires: a ragdoll human or a bomb.
class IShooting {
 public:
  virtual ~IShooting() = default;
  // The flight is followed to a target (the camera chases it).
  virtual void OnShootTarget() = 0;
  virtual void SetTarget(const rt::Vector3& targetPos) = 0;
  // Releases the loaded object towards its target.
  virtual void Shoot() = 0;
  // Asks an old fired object to go away.
  virtual void StartMakeDestroy() = 0;
  // Places the loaded object at `positionForSpawn` (local to the player) in pose `poseName`.
  virtual void Initialize(const rt::Vector3& positionForSpawn, const std::string& poseName) = 0;
  virtual rt::Transform* transform() const = 0;
};

}  // namespace ragshot
