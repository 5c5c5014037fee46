/*
 * Keeps the list of enabled particle systems and steps each live one once per update. Systems add
 * themselves when enabled and remove themselves when disabled or destroyed.
 */
#include "runtime/animation/ParticleSystemSimulator.h"

#include <algorithm>

#include "runtime/animation/ParticleSystem.h"
#include "runtime/app/Runtime.h"

namespace ragshot::rt {

ParticleSystemSimulator* ParticleSystemSimulator::TryGet() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<ParticleSystemSimulator>() : nullptr;
}

// Creates the simulator on first use, whereas TryGet returns null when it or the runtime is
// absent.
ParticleSystemSimulator& ParticleSystemSimulator::Get() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.GetSystem<ParticleSystemSimulator>()) return *s;
  return *rt.AddSystem(std::make_unique<ParticleSystemSimulator>(), SystemOrder::kParticles);
}

void ParticleSystemSimulator::Add(ParticleSystem* p) {
  // A duplicate entry would be simulated twice per frame.
  if (std::find(systems_.begin(), systems_.end(), p) == systems_.end()) systems_.push_back(p);
}

void ParticleSystemSimulator::Remove(ParticleSystem* p) { std::erase(systems_, p); }

void ParticleSystemSimulator::Update(float dt) {
  // Walks a copy, so adding or removing systems during the pass cannot disturb the loop.
  std::vector<Ref<ParticleSystem>> list(systems_.begin(), systems_.end());
  for (auto& r : list)
    if (ParticleSystem* p = r.get(); p && p->isActiveAndEnabled() && p->IsAlive())
      Runtime::Guard(p, "ParticleSystem.Simulate", [&] { p->Simulate(dt); });
}

}  // namespace ragshot::rt
