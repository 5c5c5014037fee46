/*
 * Finds its particle system on waking, then on impact leaves its parent while keeping its world
 * position, so the burst outlives the carrier's movement.
 */
#include "game/character/HitEffect.h"

#include "runtime/animation/ParticleSystem.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

void HitEffect::Awake() {
  if (!_particleSystem) _particleSystem = GetComponent<rt::ParticleSystem>();
}

void HitEffect::MakeEffect(float scaleCoeff) {
  transform()->SetParent(nullptr, true);
  transform()->SetLocalScale(rt::Vector3::one() * scaleCoeff);
  if (rt::ParticleSystem* ps = _particleSystem.get()) ps->Play();
}

}  // namespace ragshot
