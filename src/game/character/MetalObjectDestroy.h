#pragma once

#include <vector>

#include "game/character/ObjectDestroy.h"
#include "runtime/physics/LayerMask.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::main::objects {

// A metal breakable: held in place until one of its support probes no longer sees ground below,
// then free to fall; blasts do not break it.
class MetalObjectDestroy : public ObjectDestroy {
 public:
  void Update() override;

  // Designer values.
  float _detectionDistance = 0.5f;
  rt::LayerMask _groundLayer;
  std::vector<rt::Ref<rt::Transform>> _transformToDetect;
};

}  // namespace ragshot::main::objects
