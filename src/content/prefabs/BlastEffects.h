#pragma once

#include "runtime/audio/AudioClip.h"
#include "runtime/core/Color.h"

namespace ragshot::rt {
class GameObject;
class ParticleSystem;
class Transform;
}  // namespace ragshot::rt

// Reusable blast looks for bombs and explosives: one style of flash, smoke and debris that any
// template can drop in, sized by `scale`.
namespace ragshot::content::blast {

// A world-space particle system on `go` that fades out over each particle's life.
rt::ParticleSystem* AddFadingParticles(rt::GameObject* go);

// A short, large, bright flare.
rt::GameObject* MakeFlash(rt::Transform* parent, float scale);
// A billowing puff of dark smoke.
rt::GameObject* MakeSmoke(rt::Transform* parent, float scale);
// Chunks flung out and falling, in `color`.
rt::GameObject* MakeDebris(rt::Transform* parent, float scale, const rt::Color& color);

// Flash, fire, smoke and debris together under one object, inactive until shown (showing it
// plays them all).
rt::GameObject* MakeBlast(rt::Transform* parent, float scale, const rt::Color& debrisColor);

// The boom, made once and shared.
const rt::AudioClipPtr& BlastSound();
// A dry crack of wood or glass for breaking objects, made once and shared.
const rt::AudioClipPtr& BreakSound();

}  // namespace ragshot::content::blast
