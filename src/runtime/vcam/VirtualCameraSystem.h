#pragma once

#include <cstdint>
#include <vector>

#include "runtime/app/Subsystem.h"

namespace ragshot::rt {

class VirtualCamera;
class CameraBrain;

// After LateUpdate: places every active virtual camera, then lets each brain follow its live
// one.
class VirtualCameraSystem : public Subsystem {
 public:
  static VirtualCameraSystem& Instance();
  static VirtualCameraSystem* TryInstance();
  static uint64_t NextStamp();

  void Register(VirtualCamera* cam);
  void Unregister(VirtualCamera* cam);
  void Register(CameraBrain* brain);
  void Unregister(CameraBrain* brain);

  // The live choice among the active cameras; null when none is active.
  VirtualCamera* PickLive() const;
  const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

  void PostLateUpdate(float dt) override;

 private:
  std::vector<VirtualCamera*> cameras_;
  std::vector<CameraBrain*> brains_;
};

}  // namespace ragshot::rt
