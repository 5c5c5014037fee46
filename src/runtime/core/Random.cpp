/*
 * Draws come from NextBits, which advances one process-wide state of four 64-bit words; the
 * ranges, circle and spheres only reshape its output. InitState restarts the sequence, so the
 * order and number of draws after it decide the results. Nothing locks the state, so draws must
 * not overlap between threads.
 */
#include "runtime/core/Random.h"

#include <cmath>

namespace ragshot::rt {

namespace {
// xoshiro256** seeded through splitmix64.
struct State {
  uint64_t s[4];
};
State g_state;

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

// Seeds at static initialisation, because an all-zero xoshiro state would return zero for ever.
struct Init {
  Init() { Random::InitState(0x5eed); }
} g_init;
}  // namespace

void Random::InitState(uint64_t seed) {
  for (auto& v : g_state.s) v = SplitMix(seed);
}

uint64_t Random::NextBits() {
  uint64_t* s = g_state.s;
  uint64_t result = Rotl(s[1] * 5, 7) * 9;
  uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened before subtracting: INT_MIN to INT_MAX spans 4294967295, too much for an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  return static_cast<int>(minInclusive + static_cast<int64_t>(NextBits() % span));
}

float Random::value() {
  // 24 random bits over [0, 2^24 - 1] mapped onto [0, 1], both ends reachable.
  return static_cast<float>(NextBits() >> 40) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

Vector2 Random::insideUnitCircle() {
  float a = value() * 2.0f * 3.14159265f;
  // The square root spreads points evenly by area instead of crowding the centre.
  float r = std::sqrt(value());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::onUnitSphere() {
  float z = Range(-1.0f, 1.0f);
  float a = value() * 2.0f * 3.14159265f;
  float r = std::sqrt(std::fmax(0.0f, 1 - z * z));
  return {std::cos(a) * r, std::sin(a) * r, z};
}

// The cube root does the same for volume.
Vector3 Random::insideUnitSphere() { return onUnitSphere() * std::cbrt(value()); }

}  // namespace ragshot::rt
