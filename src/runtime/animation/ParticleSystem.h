#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {

// One live particle. Positions and velocities are in the system's simulation space: world
// space for ParticleSystemSimulationSpace::World, the system's transform space for Local
// (ParticleSystem::ToWorld converts). `color` already includes the colour over lifetime.
struct Particle {
  Vector3 position, velocity;
  float size = 1;
  Color color;
  float age = 0, lifetime = 1;
};

// A value that is constant, or drawn uniformly between two constants per particle.
struct MinMaxCurve {
  float min = 0, max = 0;
  MinMaxCurve() = default;
  MinMaxCurve(float v) : min(v), max(v) {}
  MinMaxCurve(float a, float b) : min(a), max(b) {}
};

struct MinMaxGradient {
  Color min = Color::white(), max = Color::white();
  MinMaxGradient() = default;
  MinMaxGradient(Color c) : min(c), max(c) {}
  MinMaxGradient(Color a, Color b) : min(a), max(b) {}
};

// `count` particles at `time` seconds into each cycle of the system, repeated `cycles` times
// `interval` apart.
struct ParticleBurst {
  float time = 0;
  int count = 10;
  int cycles = 1;
  float interval = 0.01f;
};

enum class ParticleSystemShapeType { Point, Sphere, Cone };
enum class ParticleSystemSimulationSpace { Local, World };
enum class ParticleSystemStopBehavior { StopEmitting, StopEmittingAndClear };

// CPU particles, simulated once per frame in game time by the ParticleSystemSimulator.
// Settings are plain fields, grouped as the effect designer sees them.
class ParticleSystem : public Clonable<ParticleSystem> {
 public:
  // Main.
  float duration = 5;
  bool looping = true;
  bool playOnAwake = true;
  MinMaxCurve startLifetime{5};
  MinMaxCurve startSpeed{5};
  MinMaxCurve startSize{1};
  MinMaxGradient startColor;
  float gravityModifier = 0;
  ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
  int maxParticles = 1000;
  // Emission.
  bool emissionEnabled = true;
  MinMaxCurve rateOverTime{10};
  std::vector<ParticleBurst> bursts;
  // Shape: a point emits along the transform's forward; a sphere from inside `radius`
  // outward; a cone from a disc of `radius`, spreading by `angle` degrees around forward.
  ParticleSystemShapeType shape = ParticleSystemShapeType::Cone;
  float radius = 1;
  float angle = 25;
  // Colour over lifetime: multiplies the start colour from `colorOverLifetimeStart` at birth
  // to `colorOverLifetimeEnd` at death.
  bool colorOverLifetimeEnabled = false;
  Color colorOverLifetimeStart = Color::white();
  Color colorOverLifetimeEnd = Color::white();
  // 0: a seed of its own per system.
  uint32_t randomSeed = 0;

  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);
  ~ParticleSystem() override;

  void Play();
  void Stop(ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
  void Pause();
  void Clear();
  // Emits `count` particles now.
  void Emit(int count);

  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  bool isEmitting() const { return playing_ && !paused_ && emitting_; }
  // Playing or still showing particles.
  bool IsAlive() const { return isPlaying() || !particles_.empty(); }
  bool isStopped() const { return !playing_ && particles_.empty(); }
  float time() const { return time_; }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  // The live particles, oldest first; valid until the next simulation step.
  const std::vector<Particle>& particles() const { return particles_; }
  Vector3 ToWorld(const Particle& p) const;

  // Advances by `dt` seconds (the simulator calls it every frame).
  void Simulate(float dt);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float Rand01();
  float Sample(const MinMaxCurve& c) { return c.min + (c.max - c.min) * Rand01(); }
  void EmitOne();
  void EmitBurstsBetween(float from, float to);

  std::vector<Particle> particles_;
  std::vector<Color> startColors_;  // per particle, before the colour over lifetime
  bool playing_ = false, paused_ = false, emitting_ = false;
  float time_ = 0;
  float emitCarry_ = 0;
  uint32_t rng_ = 0;
  bool registered_ = false;
};

}  // namespace ragshot::rt
