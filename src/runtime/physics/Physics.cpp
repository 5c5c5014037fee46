/*
 * Answers ray and sphere queries and keeps the global physics settings. A query validates its
 * arguments, flushes the physics system, asks the backend, and maps the body and shape numbers
 * that come back to colliders. The settings live here rather than in the physics system, so they
 * can be read and changed while there is none; changes to gravity and layer collisions are also
 * forwarded to a system that already exists.
 */
#include "runtime/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "runtime/core/Log.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/PhysicsSystem.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::rt {

namespace {

struct Settings {
  // Bit b of masks[a] is set while layers a and b collide; at first everything collides.
  uint32_t masks[32];
  Vector3 gravity{0, -9.81f, 0};
  bool queriesHitTriggers = false;
  Settings() { std::fill(std::begin(masks), std::end(masks), 0xffffffffu); }
};
Settings& settings() {
  static Settings s;
  return s;
}

// An explicit Collide overrides the global flag. With UseGlobal the flag decides, and any other
// value leaves triggers out.
bool HitTriggers(QueryTriggerInteraction q) {
  return q == QueryTriggerInteraction::Collide ||
         (q == QueryTriggerInteraction::UseGlobal && settings().queriesHitTriggers);
}

bool ValidRay(const char* what, const Vector3& direction, float maxDistance) {
  // The limit applies to the squared length, so directions shorter than 1e-6 are refused before
  // the callers normalize them.
  if (!std::isfinite(direction.sqrMagnitude()) || direction.sqrMagnitude() < 1e-12f) {
    Log::Error(std::string("Physics.") + what + ": the ray's direction is zero; nothing is hit");
    return false;
  }
  // Written as a negated >= so that NaN is refused as well; infinity is accepted.
  if (!(maxDistance >= 0)) {
    Log::Error(std::string("Physics.") + what + ": maxDistance " + std::to_string(maxDistance) +
               " is negative; nothing is hit");
    return false;
  }
  return true;
}

bool ToHit(PhysicsSystem& s, const PhysicsBackend::RayHit& h, RaycastHit& out) {
  Collider* c = s.ColliderAt(h.body, h.shape);
  // A body and shape without a collider make no hit, and out stays as it was.
  if (!c) return false;
  out.point = h.point;
  out.normal = h.normal;
  out.distance = h.distance;
  out.collider = c;
  out.rigidbody = c->attachedRigidbody();
  // With a body, the transform is the body's, which may belong to a parent of the collider's
  // object.
  out.transform = out.rigidbody ? out.rigidbody->transform() : c->transform();
  return true;
}

bool ValidLayer(const char* what, int layer) {
  if (layer >= 0 && layer < 32) return true;
  Log::Error(std::string("Physics.") + what + ": layer " + std::to_string(layer) +
             " is outside 0..31");
  return false;
}

}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, uint32_t layerMask, QueryTriggerInteraction q) {
  // Cleared first, so a miss or a refused ray leaves no data from an earlier query.
  hit = RaycastHit{};
  if (!ValidRay("Raycast", direction, maxDistance)) return false;
  PhysicsSystem& s = PhysicsSystem::Get();
  s.Flush();
  std::vector<PhysicsBackend::RayHit> hits;
  s.backend().Raycast(origin, direction.normalized(), maxDistance, layerMask, HitTriggers(q), false,
                      hits);
  return !hits.empty() && ToHit(s, hits.front(), hit);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      uint32_t layerMask, QueryTriggerInteraction q) {
  RaycastHit hit;
  return Raycast(origin, direction, hit, maxDistance, layerMask, q);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, uint32_t layerMask,
                                            QueryTriggerInteraction q) {
  std::vector<RaycastHit> out;
  if (!ValidRay("RaycastAll", ray.direction, maxDistance)) return out;
  PhysicsSystem& s = PhysicsSystem::Get();
  s.Flush();
  std::vector<PhysicsBackend::RayHit> hits;
  s.backend().Raycast(ray.origin, ray.direction.normalized(), maxDistance, layerMask,
                      HitTriggers(q), true, hits);
  for (const auto& h : hits) {
    RaycastHit r;
    if (!ToHit(s, h, r)) continue;
    // One hit per collider, the nearest (hits come sorted).
    bool seen = std::any_of(out.begin(), out.end(),
                            [&](const RaycastHit& o) { return o.collider == r.collider; });
    if (!seen) out.push_back(r);
  }
  return out;
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& center, float radius,
                                              uint32_t layerMask, QueryTriggerInteraction q) {
  std::vector<Collider*> out;
  if (!(radius >= 0)) {
    Log::Error("Physics.OverlapSphere: radius " + std::to_string(radius) +
               " is negative; nothing is found");
    return out;
  }
  PhysicsSystem& s = PhysicsSystem::Get();
  s.Flush();
  std::vector<std::pair<int, int>> found;
  s.backend().OverlapSphere(center, radius, layerMask, HitTriggers(q), found);
  for (auto [body, shape] : found)
    if (Collider* c = s.ColliderAt(body, shape)) out.push_back(c);
  return out;
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (!ValidLayer("IgnoreLayerCollision", a) || !ValidLayer("IgnoreLayerCollision", b)) return;
  uint32_t* m = settings().masks;
  // Both rows change together to keep the table symmetric: ignoring 8 and 9 clears bit 9 of
  // masks[8] and bit 8 of masks[9].
  if (ignore) {
    m[a] &= ~(1u << b);
    m[b] &= ~(1u << a);
  } else {
    m[a] |= 1u << b;
    m[b] |= 1u << a;
  }
  if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->RefilterLayers((1u << a) | (1u << b));
}

bool Physics::GetIgnoreLayerCollision(int a, int b) {
  if (!ValidLayer("GetIgnoreLayerCollision", a) || !ValidLayer("GetIgnoreLayerCollision", b))
    return false;
  // The table stores which layers collide, so a cleared bit means the pair is ignored.
  return (settings().masks[a] & (1u << b)) == 0;
}

// A layer outside 0..31 gets an empty mask, without the error line that ValidLayer would log.
uint32_t Physics::GetLayerCollisionMask(int layer) {
  return layer >= 0 && layer < 32 ? settings().masks[layer] : 0;
}

// Points into the live settings, so later IgnoreLayerCollision calls show through it.
const uint32_t* Physics::layerCollisionMasks() { return settings().masks; }

Vector3 Physics::gravity() { return settings().gravity; }
void Physics::SetGravity(const Vector3& g) {
  settings().gravity = g;
  if (PhysicsSystem* s = PhysicsSystem::TryGet()) s->backend().SetGravity(g);
}

bool Physics::queriesHitTriggers() { return settings().queriesHitTriggers; }
void Physics::SetQueriesHitTriggers(bool hit) { settings().queriesHitTriggers = hit; }

}  // namespace ragshot::rt
