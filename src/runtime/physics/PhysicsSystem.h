#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "runtime/app/Subsystem.h"
#include "runtime/core/Object.h"
#include "runtime/physics/Collision.h"
#include "runtime/physics/PhysicsBackend.h"

namespace ragshot::rt {

class Collider;
class Component;
class Rigidbody;
class CharacterJoint;

// The physics world of the running engine, stepped at the fixed step: kinematic bodies and
// static colliders follow their transforms, the world steps, dynamic bodies write their
// transforms back, then trigger and collision events go out (one enter and one exit per
// overlap; a removed collider's overlaps end silently).
class PhysicsSystem final : public Subsystem {
 public:
  PhysicsSystem();
  ~PhysicsSystem() override;

  // The running engine's system, installed on first use.
  static PhysicsSystem& Get();
  static PhysicsSystem* TryGet();

  void FixedStep(float dt) override;
  void Update(float dt) override;
  void OnSceneUnloading() override;

  PhysicsBackend& backend() { return *backend_; }
  // Builds what was added or changed since the last step (queries call it).
  void Flush();
  // Pairs made again after the layer matrix changed.
  void RefilterLayers(uint32_t layers);

  // Component side.
  void AddRigidbody(Rigidbody* rb);
  void RemoveRigidbody(Rigidbody* rb);
  void RigidbodyChanged(Rigidbody* rb);
  // A body moved in the hierarchy: write-back order is worked out again.
  void HierarchyChanged() { orderDirty_ = true; }
  void AddCollider(Collider* c);
  void RemoveCollider(Collider* c);
  void ColliderChanged(Collider* c);
  void AddJoint(CharacterJoint* j);
  void RemoveJoint(CharacterJoint* j);
  void JointChanged(CharacterJoint* j);
  // Body id of a rigid body, building it first when needed (-1 when it has none).
  int EnsureBody(Rigidbody* rb);
  Collider* ColliderAt(int body, int shape) const;

  int stepCount() const { return stepCount_; }

 private:
  struct Owner {
    Rigidbody* rb = nullptr;        // body of a rigid body
    Collider* collider = nullptr;   // or of one static collider
    std::vector<Collider*> shapes;  // shape index -> collider
  };
  struct StaticRec {
    Collider* collider;
    Vector3 position;
    Quaternion rotation;
  };
  struct PairKey {
    uint64_t a, b;  // collider serials, a < b
    bool operator<(const PairKey& o) const { return a < o.a || (a == o.a && b < o.b); }
  };
  struct PairState {
    Ref<Collider> a, b;
    bool trigger = false;
    bool isNew = false;
    uint32_t seenStep = 0;
    std::vector<ContactPoint> contacts;  // as seen by a
  };

  void BuildRigidbody(Rigidbody* rb);
  void BuildStatic(Collider* c);
  void DetachCollider(Collider* c);
  void DropPairsOf(const Collider* c);
  void BuildJoint(CharacterJoint* j);
  void DestroyJointBody(CharacterJoint* j);
  void SyncFromTransforms();
  void FreezeNonFinite();
  void WriteBack();
  void CollectContacts();
  void Deliver();
  bool HasListener(Collider* c);
  PhysicsBackend::BodyDesc DescOf(const Rigidbody* rb) const;
  bool IsJointed(const Rigidbody* rb) const;
  void ShapesOf(Rigidbody* rb, std::vector<PhysicsBackend::Shape>& shapes,
                std::vector<Collider*>& colliders);
  void RefreshOrder();
  Rigidbody* FindOwner(const Collider* c) const;

  std::unique_ptr<PhysicsBackend> backend_;
  std::vector<Owner> owners_;  // by backend body id
  std::vector<Rigidbody*> bodies_;
  std::vector<StaticRec> statics_;
  std::vector<CharacterJoint*> joints_;
  std::vector<Ref<Rigidbody>> dirtyBodies_;
  std::vector<Ref<Collider>> dirtyColliders_;
  std::vector<Ref<CharacterJoint>> dirtyJoints_;
  std::map<PairKey, PairState> pairs_;
  std::vector<int> nonFinite_;
  std::vector<Ref<Component>> receivers_;  // of the message being sent
  // Bodies a joint names, sorted; made again after joints change.
  mutable std::vector<const Rigidbody*> jointed_;
  mutable bool jointedDirty_ = true;
  bool orderDirty_ = true;
  uint64_t nextSerial_ = 1;
  uint32_t stepCount_ = 0;
  bool inStep_ = false;
};

}  // namespace ragshot::rt
