#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/Quaternion.h"
#include "runtime/core/Vector3.h"

namespace ragshot::rt {

// The physics engine under the physics components. The driver (drivers/bullet) implements
// it; nothing above it sees the library. Bodies and joints are small integer ids.
class PhysicsBackend {
 public:
  using BodyId = int;
  using JointId = int;

  enum class BodyKind { Static, Kinematic, Dynamic };

  // A collision shape in the body's frame (scale already applied).
  struct Shape {
    enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
    Vector3 center;
    Quaternion rotation;
    Vector3 halfExtents;  // box
    float radius = 0;     // sphere, capsule
    float height = 0;     // capsule, end to end
    int direction = 1;    // capsule axis: 0 x, 1 y, 2 z
    bool trigger = false;
    // Ray casts and overlaps test each shape's layer; solid contacts use the body's layer,
    // trigger shapes their own.
    int layer = 0;
  };

  struct BodyDesc {
    BodyKind kind = BodyKind::Static;
    float mass = 1;
    Vector3 position;
    Quaternion rotation;
    bool useGravity = true;
    Vector3 linearFactor = Vector3::one();
    Vector3 angularFactor = Vector3::one();
    int layer = 0;
    // Jointed limbs: higher sleeping thresholds so a resting ragdoll falls asleep.
    bool jointed = false;
    // Bodies of one figure (a ragdoll) share a non-zero id: a trigger of the figure never
    // pairs with anything else of it.
    uint64_t figure = 0;
    // Fractions of its speed and spin a dynamic body loses each second (0: none).
    float linearDamping = 0, angularDamping = 0;
  };

  struct JointDesc {
    BodyId a = -1, b = -1;
    // Joint frames in each body's frame: x is the twist axis, y the swing axis.
    Vector3 posA, posB;
    Quaternion rotA, rotB;
    float lowTwist = -20, highTwist = 70, swing1 = 40, swing2 = 40;  // degrees
  };

  struct ContactPointInfo {
    Vector3 pointOnA, pointOnB;
    Vector3 normalOnB;  // from B toward A
    float distance = 0;
  };

  struct RayHit {
    BodyId body = -1;
    int shape = 0;
    Vector3 point, normal;
    float distance = 0;
  };

  virtual ~PhysicsBackend() = default;

  // `layerMasks[i]` is the set of layers layer i collides with; read when pairs are made.
  virtual void SetLayerMatrix(const uint32_t* layerMasks) = 0;
  virtual void SetGravity(const Vector3& g) = 0;

  virtual BodyId CreateBody(const BodyDesc& desc, const std::vector<Shape>& shapes) = 0;
  // Changes kind, mass, layer, factors and (when `shapes` is given) the shapes; keeps the pose,
  // the velocity of a dynamic body and the joints.
  virtual void UpdateBody(BodyId id, const BodyDesc& desc, const std::vector<Shape>* shapes) = 0;
  virtual void DestroyBody(BodyId id) = 0;
  // Pairs of every body on these layers are made again (after the layer matrix changed).
  virtual void RefilterLayers(uint32_t layers) = 0;

  virtual void SetPose(BodyId id, const Vector3& p, const Quaternion& q) = 0;
  virtual void GetPose(BodyId id, Vector3& p, Quaternion& q) const = 0;
  // Moves a kinematic body to this pose by the next step (its velocity follows).
  virtual void SetKinematicTarget(BodyId id, const Vector3& p, const Quaternion& q) = 0;
  virtual Vector3 GetVelocity(BodyId id) const = 0;
  virtual void SetVelocity(BodyId id, const Vector3& v) = 0;
  virtual Vector3 GetAngularVelocity(BodyId id) const = 0;
  virtual void SetAngularVelocity(BodyId id, const Vector3& w) = 0;
  virtual void ApplyForce(BodyId id, const Vector3& f) = 0;
  virtual void ApplyImpulse(BodyId id, const Vector3& j) = 0;
  virtual void ApplyTorque(BodyId id, const Vector3& t) = 0;
  virtual void ApplyTorqueImpulse(BodyId id, const Vector3& j) = 0;
  virtual bool IsSleeping(BodyId id) const = 0;
  virtual void WakeUp(BodyId id) = 0;
  virtual void Sleep(BodyId id) = 0;

  virtual JointId CreateJoint(const JointDesc& desc) = 0;
  virtual void DestroyJoint(JointId id) = 0;

  virtual void Step(float dt) = 0;
  // Dynamic bodies whose state turned non-finite in the last step, each once. Such a body is
  // out of the world from then on, with its joints, at rest where SetPose puts it.
  virtual void TakeNonFinite(std::vector<BodyId>& out) = 0;

  // Every touching pair after the last step (shape indices into the lists bodies were given).
  using ContactFn = std::function<void(BodyId a, int shapeA, BodyId b, int shapeB,
                                       const ContactPointInfo* points, int count)>;
  virtual void ForEachContact(const ContactFn& fn) const = 0;

  // Hits along the segment, nearest first; only the nearest when `all` is false.
  virtual void Raycast(const Vector3& from, const Vector3& dir, float maxDistance,
                       uint32_t layerMask, bool hitTriggers, bool all,
                       std::vector<RayHit>& out) const = 0;
  virtual void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask,
                             bool hitTriggers, std::vector<std::pair<BodyId, int>>& out) const = 0;
};

// The Bullet driver (drivers/bullet/BulletBackend.cpp).
std::unique_ptr<PhysicsBackend> CreateBulletBackend();

}  // namespace ragshot::rt
