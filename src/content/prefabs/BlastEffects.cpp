/*
 * Builds one-shot particle effects and two synthesised sounds for explosions and breakage. The
 * effects start from AddFadingParticles and then set their own timing, colours and bursts, and
 * MakeBlast groups flash, fire, smoke and debris under one object. The scale multiplies speeds,
 * sizes and radii but not lifetimes or particle counts, so a bigger blast lasts just as long. The
 * sounds are separate, and a caller has to play them itself.
 */
#include "content/prefabs/BlastEffects.h"

#include "runtime/animation/ParticleSystem.h"
#include "runtime/audio/ClipSynth.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::content::blast {

// The emission rate is zero, so a system shows nothing until the caller gives it bursts. World
// space leaves particles where they were emitted if the object moves. The end colour is white with
// no alpha, so particles fade out without a change of tint.
rt::ParticleSystem* AddFadingParticles(rt::GameObject* go) {
  auto* ps = go->AddComponent<rt::ParticleSystem>();
  ps->simulationSpace = rt::ParticleSystemSimulationSpace::World;
  ps->colorOverLifetimeEnabled = true;
  ps->colorOverLifetimeEnd = rt::Color(1, 1, 1, 0);
  ps->looping = false;
  ps->playOnAwake = true;
  ps->rateOverTime = 0;
  ps->shape = rt::ParticleSystemShapeType::Sphere;
  return ps;
}

rt::GameObject* MakeFlash(rt::Transform* parent, float scale) {
  rt::GameObject* go = rt::GameObject::Create("Flash", parent);
  rt::ParticleSystem* ps = AddFadingParticles(go);
  ps->duration = 0.3f;
  ps->startLifetime = {0.12f, 0.22f};
  ps->startSpeed = {0, 0.5f * scale};
  ps->startSize = {2.2f * scale, 3.2f * scale};
  ps->startColor = {rt::Color(1, 0.98f, 0.8f, 1), rt::Color(1, 0.85f, 0.4f, 1)};
  ps->bursts = {{0, 5, 1, 0.01f}};
  ps->radius = 0.2f * scale;
  return go;
}

rt::GameObject* MakeSmoke(rt::Transform* parent, float scale) {
  rt::GameObject* go = rt::GameObject::Create("Smoke", parent);
  rt::ParticleSystem* ps = AddFadingParticles(go);
  ps->duration = 1;
  ps->startLifetime = {0.6f, 1.0f};
  ps->startSpeed = {0.8f * scale, 2.6f * scale};
  ps->startSize = {0.5f * scale, 1.0f * scale};
  ps->startColor = {rt::Color(0.35f, 0.33f, 0.32f, 0.6f), rt::Color(0.6f, 0.57f, 0.55f, 0.45f)};
  // Negative gravity makes the smoke drift upwards, whereas the debris below uses 1.2 to fall
  // quickly.
  ps->gravityModifier = -0.15f;
  ps->bursts = {{0, 18, 1, 0.01f}};
  ps->radius = 0.4f * scale;
  return go;
}

rt::GameObject* MakeDebris(rt::Transform* parent, float scale, const rt::Color& color) {
  rt::GameObject* go = rt::GameObject::Create("Debris", parent);
  rt::ParticleSystem* ps = AddFadingParticles(go);
  ps->duration = 1;
  ps->startLifetime = {0.6f, 1.0f};
  ps->startSpeed = {4 * scale, 9 * scale};
  ps->startSize = {0.08f * scale, 0.2f * scale};
  // Pieces range from the given colour to one 40% of the way to black, so the debris does not look
  // uniform.
  ps->startColor = {color, rt::Color::Lerp(color, rt::Color::black(), 0.4f)};
  ps->gravityModifier = 1.2f;
  ps->bursts = {{0, 30, 1, 0.01f}};
  ps->radius = 0.3f * scale;
  return go;
}

rt::GameObject* MakeBlast(rt::Transform* parent, float scale, const rt::Color& debrisColor) {
  rt::GameObject* go = rt::GameObject::Create("Blast", parent);
  MakeFlash(go->transform(), scale);
  // Fire: orange tongues under the flash.
  rt::GameObject* fire = rt::GameObject::Create("Fire", go->transform());
  rt::ParticleSystem* ps = AddFadingParticles(fire);
  ps->duration = 0.5f;
  ps->startLifetime = {0.25f, 0.45f};
  ps->startSpeed = {2 * scale, 5 * scale};
  ps->startSize = {0.5f * scale, 1.0f * scale};
  ps->startColor = {rt::Color::Hex(0xffd23f), rt::Color::Hex(0xff6b1a)};
  ps->bursts = {{0, 24, 1, 0.01f}};
  ps->radius = 0.35f * scale;
  MakeSmoke(go->transform(), scale);
  MakeDebris(go->transform(), scale, debrisColor);
  // The blast is returned inactive and its systems play on awake, so activating the object is what
  // sets it off.
  go->SetActive(false);
  return go;
}

const rt::AudioClipPtr& BlastSound() {
  // The clip is synthesised on the first call and shared afterwards, so the returned reference
  // stays valid while the program runs.
  static const rt::AudioClipPtr clip = [] {
    rt::ClipSynth synth(22050, 77);
    // Going back to time 0 lays the falling sweep over the noise instead of after it.
    synth.Noise(0.7f, 0.9f, rt::Envelope::Pluck(0.5f), 0.55f)
        .At(0)
        .Sweep(110, 30, 0.6f, rt::Wave::Sine, 0.9f, rt::Envelope::Pluck(0.45f));
    return synth.Build("Blast");
  }();
  return clip;
}

const rt::AudioClipPtr& BreakSound() {
  static const rt::AudioClipPtr clip = [] {
    rt::ClipSynth synth(22050, 78);
    // The second noise starts at 0.03 s and ends at 0.15 s, inside the first one's 0.18 s, so it
    // thickens the crack without making it longer.
    synth.Noise(0.18f, 0.7f, rt::Envelope::Pluck(0.1f), 0.95f)
        .At(0.03f)
        .Noise(0.12f, 0.45f, rt::Envelope::Pluck(0.08f), 0.8f)
        .At(0)
        .Sweep(420, 160, 0.12f, rt::Wave::Square, 0.25f, rt::Envelope::Pluck(0.1f));
    return synth.Build("Break");
  }();
  return clip;
}

}  // namespace ragshot::content::blast
