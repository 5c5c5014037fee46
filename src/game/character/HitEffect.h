#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class ParticleSystem;
}

namespace ragshot {

// A particle burst carried by a fired object and left behind where it strikes.
class HitEffect : public rt::Component {
 public:
  // Takes the particle system on the same object when none is set.
  void Awake() override;
  // Detaches the effect (it stays at the impact while the object flies on), scales it by
  // `scaleCoeff` and plays it; a later call replays it where it is, at the new scale.
  void MakeEffect(float scaleCoeff);

  rt::Ref<rt::ParticleSystem> _particleSystem;
};

}  // namespace ragshot
