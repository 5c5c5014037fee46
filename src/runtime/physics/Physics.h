#pragma once

#include <cstdint>
#include <vector>

#include "runtime/core/Ray.h"
#include "runtime/core/Vector3.h"
#include "runtime/physics/LayerMask.h"

namespace ragshot::rt {

class Collider;
class Rigidbody;
class Transform;

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

struct RaycastHit {
  Vector3 point;
  Vector3 normal;
  float distance = 0;
  Collider* collider = nullptr;
  Rigidbody* rigidbody = nullptr;
  // The transform of the collider's rigid body when it has one, else the collider's.
  Transform* transform = nullptr;
};

// Scene queries and world settings. Queries see colliders as of the last physics step, plus
// colliders added or changed since.
class Physics {
 public:
  static constexpr float kInfinity = 3.0e38f;

  static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Vector3& origin, const Vector3& direction,
                      float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
                      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, q);
  }
  // Every collider along the ray (one hit each), nearest first.
  static std::vector<RaycastHit> RaycastAll(
      const Ray& ray, float maxDistance = kInfinity,
      uint32_t layerMask = LayerMask::kDefaultRaycastLayers,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);
  static std::vector<Collider*> OverlapSphere(
      const Vector3& center, float radius, uint32_t layerMask = LayerMask::kEverything,
      QueryTriggerInteraction q = QueryTriggerInteraction::UseGlobal);

  // The 32 x 32 layer collision matrix (every pair collides at first).
  static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
  static bool GetIgnoreLayerCollision(int layer1, int layer2);
  // Layers that `layer` collides with.
  static uint32_t GetLayerCollisionMask(int layer);
  static const uint32_t* layerCollisionMasks();

  static Vector3 gravity();
  static void SetGravity(const Vector3& g);
  // Whether queries hit triggers under QueryTriggerInteraction::UseGlobal (default false).
  static bool queriesHitTriggers();
  static void SetQueriesHitTriggers(bool hit);
};

}  // namespace ragshot::rt
