#pragma once

#include <vector>

#include "runtime/app/Subsystem.h"

namespace ragshot::rt {

class ParticleSystem;

// Simulates every enabled particle system once per frame in game time.
class ParticleSystemSimulator final : public Subsystem {
 public:
  static ParticleSystemSimulator& Get();
  static ParticleSystemSimulator* TryGet();

  void Update(float dt) override;
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);

 private:
  std::vector<ParticleSystem*> systems_;
};

}  // namespace ragshot::rt
