/*
 * Spawns, ages, moves and colours particles on the CPU, drawing its random values from a generator
 * held by each system. Enabling a system registers it with the simulator, whose per-frame Simulate
 * call first advances the living particles and then emits new ones. Play, Pause and Stop only
 * switch flags that Simulate reads, apart from the bursts at time 0 and the optional clear. The
 * particle list and the start colour list run in parallel, so whatever adds, drops or moves an
 * entry in one must do the same in the other.
 */
#include "runtime/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "runtime/animation/ParticleSystemSimulator.h"
#include "runtime/physics/Physics.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::rt {

namespace {
uint32_t g_nextSeed = 0x9e3779b9u;
}

// Only the settings are copied. Particles, playback flags, generator state and registration start
// from their defaults, so a clone begins empty and registers itself when it is enabled.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Clonable<ParticleSystem>(o),
      duration(o.duration),
      looping(o.looping),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      gravityModifier(o.gravityModifier),
      simulationSpace(o.simulationSpace),
      maxParticles(o.maxParticles),
      emissionEnabled(o.emissionEnabled),
      rateOverTime(o.rateOverTime),
      bursts(o.bursts),
      shape(o.shape),
      radius(o.radius),
      angle(o.angle),
      colorOverLifetimeEnabled(o.colorOverLifetimeEnabled),
      colorOverLifetimeStart(o.colorOverLifetimeStart),
      colorOverLifetimeEnd(o.colorOverLifetimeEnd),
      randomSeed(o.randomSeed) {}

ParticleSystem::~ParticleSystem() {
  // Uses TryGet because the simulator may already be gone, and a destructor must not create it
  // again.
  if (registered_)
    if (ParticleSystemSimulator* s = ParticleSystemSimulator::TryGet()) s->Remove(this);
}

void ParticleSystem::Awake() {
  // Effects draw from their own generator so they never shift the game's random sequence.
  rng_ = randomSeed != 0 ? randomSeed : (g_nextSeed += 0x6d2b79f5u);
  // Xorshift can never leave zero, so a zero state would make every draw 0.
  if (rng_ == 0) rng_ = 1;
}

void ParticleSystem::OnEnable() {
  ParticleSystemSimulator::Get().Add(this);
  registered_ = true;
  if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
  if (ParticleSystemSimulator* s = ParticleSystemSimulator::TryGet()) s->Remove(this);
  registered_ = false;
}

float ParticleSystem::Rand01() {
  // xorshift32
  if (rng_ == 0) rng_ = randomSeed != 0 ? randomSeed : 1;
  rng_ ^= rng_ << 13;
  rng_ ^= rng_ >> 17;
  rng_ ^= rng_ << 5;
  // Dropping the low 8 bits leaves 24, which a float holds exactly. The result is therefore at
  // least 0 and strictly below 1.
  return static_cast<float>(rng_ >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Play() {
  // A paused system resumes where it was: its clock, emission carry and bursts are not restarted.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  emitting_ = true;
  time_ = 0;
  emitCarry_ = 0;
  // Bursts at time 0 go out at once.
  EmitBurstsBetween(-1, 0);
}

// Without the clear, living particles stay and Simulate keeps ageing them until they expire,
// because that part does not depend on `playing_`.
void ParticleSystem::Stop(ParticleSystemStopBehavior behavior) {
  playing_ = false;
  paused_ = false;
  emitting_ = false;
  if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) Clear();
}

void ParticleSystem::Pause() {
  if (playing_) paused_ = true;
}

void ParticleSystem::Clear() {
  particles_.clear();
  startColors_.clear();
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count; ++i) EmitOne();
}

Vector3 ParticleSystem::ToWorld(const Particle& p) const {
  return simulationSpace == ParticleSystemSimulationSpace::World
             ? p.position
             : transform()->TransformPoint(p.position);
}

void ParticleSystem::EmitOne() {
  // At the cap the new particle is skipped before any random draw; older ones are not replaced.
  if (static_cast<int>(particles_.size()) >= maxParticles) return;
  Vector3 pos, dir;
  switch (shape) {
    case ParticleSystemShapeType::Point:
      dir = Vector3::forward();
      break;
    case ParticleSystemShapeType::Sphere: {
      Vector3 d{Rand01() * 2 - 1, Rand01() * 2 - 1, Rand01() * 2 - 1};
      dir = d.sqrMagnitude() > 1e-8f ? d.normalized() : Vector3::up();
      // The cube root spreads the distance evenly over the sphere's volume rather than crowding
      // the centre: a draw of 0.125 lands at half the radius.
      pos = dir * (radius * std::cbrt(Rand01()));
      break;
    }
    case ParticleSystemShapeType::Cone: {
      float a = Rand01() * 2 * Mathf::PI;
      // The square root does the same for the disc's area.
      float r = std::sqrt(Rand01());
      Vector3 disc{std::cos(a) * r, std::sin(a) * r, 0};
      pos = disc * radius;
      // The clamp keeps the tangent finite. The tilt grows with the distance from the axis: a
      // particle at the centre flies straight ahead, one on the rim leans by the full `angle`.
      float spread = std::tan(std::clamp(angle, 0.0f, 89.0f) * Mathf::Deg2Rad);
      dir = (Vector3::forward() + disc * spread).normalized();
      break;
    }
  }
  Particle p;
  float speed = Sample(startSpeed);
  // The floor keeps the age / lifetime division in Simulate away from zero.
  p.lifetime = std::max(Sample(startLifetime), 1e-4f);
  p.size = Sample(startSize);
  Color start = Color::Lerp(startColor.min, startColor.max, Rand01());
  p.color = colorOverLifetimeEnabled ? start * colorOverLifetimeStart : start;
  // The untinted colour is stored because Simulate recomputes the tint from it each step; tinting
  // `color` again would compound.
  startColors_.push_back(start);
  if (simulationSpace == ParticleSystemSimulationSpace::World) {
    Transform* t = transform();
    p.position = t->TransformPoint(pos);
    p.velocity = t->TransformDirection(dir) * speed;
  } else {
    p.position = pos;
    p.velocity = dir * speed;
  }
  particles_.push_back(p);
}

// The range excludes `from` and includes `to`, so adjoining steps never fire a burst twice. With
// time 0.5, interval 0.25 and 3 cycles, shots fall at 0.5, 0.75 and 1.0, and a step from 0.5 to
// 0.75 fires just the second. Passing -1 as `from` lets time 0 in.
void ParticleSystem::EmitBurstsBetween(float from, float to) {
  if (!emissionEnabled) return;
  for (const ParticleBurst& b : bursts)
    for (int c = 0; c < std::max(b.cycles, 1); ++c) {
      float at = b.time + c * b.interval;
      if (at > from && at <= to) Emit(b.count);
    }
}

void ParticleSystem::Simulate(float dt) {
  if (paused_ || dt <= 0) return;
  // Age, move and fade what is alive.
  Vector3 g = Physics::gravity() * gravityModifier;
  // Gravity is given in world space, while local particles store their velocity in the transform's
  // space.
  if (simulationSpace == ParticleSystemSimulationSpace::Local)
    g = transform()->InverseTransformDirection(g);
  // Survivors are shifted down over the expired ones, which keeps both lists aligned and oldest
  // first.
  size_t kept = 0;
  for (size_t i = 0; i < particles_.size(); ++i) {
    Particle p = particles_[i];
    p.age += dt;
    if (p.age >= p.lifetime) continue;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    Color start = startColors_[i];
    p.color =
        colorOverLifetimeEnabled
            ? start * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, p.age / p.lifetime)
            : start;
    particles_[kept] = p;
    startColors_[kept] = start;
    ++kept;
  }
  particles_.resize(kept);
  startColors_.resize(kept);

  if (playing_ && emitting_) {
    float before = time_;
    float after = time_ + dt;
    if (emissionEnabled) {
      // The fraction of a particle is carried over. At a rate of 10 and steps of 0.016 s each step
      // adds 0.16, so the seventh reaches 1.12, emits one and keeps 0.12.
      emitCarry_ += Sample(rateOverTime) * dt;
      int n = static_cast<int>(emitCarry_);
      emitCarry_ -= static_cast<float>(n);
      Emit(n);
    }
    // Stops at `duration`, so the old cycle's bursts end there. With a duration of 5, a step from
    // 4.99 to 5.01 covers 4.99 to 5 here, then the wrap below covers the new cycle from its start
    // to 0.01.
    EmitBurstsBetween(before, std::min(after, duration));
    if (after >= duration) {
      if (looping && duration > 0) {
        after = std::fmod(after, duration);
        EmitBurstsBetween(-1, after);
      } else {
        emitting_ = false;
        after = duration;
      }
    }
    time_ = after;
  }
  // A finished one-shot counts as playing until its last particle has expired.
  if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

}  // namespace ragshot::rt
