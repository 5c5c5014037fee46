/*
 * Mirrors rigid bodies, colliders and joints into the physics backend, and carries its results
 * back to transforms and message handlers. Most changes wait in dirty lists that Flush drains as
 * colliders, bodies, then joints, because each stage needs the one before. A fixed step flushes,
 * pushes transforms in, steps the backend, writes poses out, and turns the reported contacts into
 * pairs and then messages. The table owners_, indexed by backend body id, leads from the backend's
 * ids to components, and serial numbers keep the order of shapes and pairs repeatable. Between
 * steps, Update only blends the poses shown.
 */
#include "runtime/physics/PhysicsSystem.h"

#include <algorithm>
#include <typeinfo>

#include "runtime/app/Runtime.h"
#include "runtime/core/Log.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/CharacterJoint.h"
#include "runtime/physics/Collider.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/physics/SphereCollider.h"
#include "runtime/time/Time.h"

namespace ragshot::rt {

namespace {

// The collider's shape in the body's frame (body at bodyPos/bodyRot, no scale).
PhysicsBackend::Shape ToBodyFrame(const Collider* c, PhysicsBackend::Shape s, const Transform* body,
                                  const Vector3& bodyPos, const Quaternion& bodyRot) {
  const Transform* t = c->transform();
  // On the body's own object the two frames are the same, so the shape needs no change.
  if (t == body) return s;
  Quaternion inv = Quaternion::Inverse(bodyRot);
  Quaternion cr = t->rotation();
  Vector3 worldCenter = t->position() + cr * s.center;
  // With an unrotated body at (1,0,0) and an unrotated collider at (3,0,0) whose centre is
  // (0,1,0), the world centre is (3,1,0) and the result (2,1,0).
  s.center = inv * (worldCenter - bodyPos);
  s.rotation = Quaternion::Normalize(inv * cr * s.rotation);
  return s;
}

// Keeps one entry per object, in the order first queued. The entries are Refs, and Flush tests
// each for null before it builds anything.
template <class T>
void PushUnique(std::vector<Ref<T>>& list, T* item) {
  for (auto& r : list)
    if (r.get() == item) return;
  list.push_back(Ref<T>(item));
}

}  // namespace

PhysicsSystem::PhysicsSystem() : backend_(CreateBulletBackend()) {
  backend_->SetLayerMatrix(Physics::layerCollisionMasks());
  backend_->SetGravity(Physics::gravity());
}

// The components are not owned here, so the ids and links they hold into this system and its
// backend are reset before both go away.
PhysicsSystem::~PhysicsSystem() {
  for (Rigidbody* rb : bodies_) {
    rb->bodyId_ = -1;
    rb->registered_ = false;
    rb->colliders_.clear();
  }
  for (auto& s : statics_) s.collider->staticBody_ = -1;
  for (Owner& o : owners_)
    for (Collider* c : o.shapes) c->owner_ = nullptr;
  for (CharacterJoint* j : joints_) {
    j->jointId_ = -1;
    j->registered_ = false;
  }
}

PhysicsSystem* PhysicsSystem::TryGet() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->GetSystem<PhysicsSystem>() : nullptr;
}

// Creates the system on first use, whereas TryGet answers null when there is no runtime or no
// system in it.
PhysicsSystem& PhysicsSystem::Get() {
  Runtime& rt = Runtime::Current();
  if (auto* s = rt.GetSystem<PhysicsSystem>()) return *s;
  return *rt.AddSystem(std::make_unique<PhysicsSystem>(), SystemOrder::kPhysics);
}

// ---- registration -------------------------------------------------------------------------

void PhysicsSystem::AddRigidbody(Rigidbody* rb) {
  if (rb->registered_) return;
  rb->registered_ = true;
  jointedDirty_ = true;
  // The serial is given once and survives removal and re-adding, so a body switched off and on
  // keeps its number. Colliders draw from the same counter.
  if (rb->serial_ == 0) rb->serial_ = nextSerial_++;
  bodies_.push_back(rb);
  orderDirty_ = true;
  PushUnique(dirtyBodies_, rb);
  // Colliders below may now belong to this body.
  for (Collider* c : rb->GetComponentsInChildren<Collider>())
    if (c->registered_) PushUnique(dirtyColliders_, c);
  // Joints that have no backend joint, for instance because this body was missing when they were
  // tried, get another try at the next Flush.
  for (CharacterJoint* j : joints_)
    if (j->jointId_ < 0 && (j->GetComponent<Rigidbody>() == rb || j->connectedBody() == rb))
      PushUnique(dirtyJoints_, j);
}

void PhysicsSystem::RemoveRigidbody(Rigidbody* rb) {
  if (!rb->registered_) return;
  rb->registered_ = false;
  jointedDirty_ = true;
  // Joints go before the body they hold. Setting rebuild_ makes a later rebuild take its rest pose
  // from where the bodies are by then.
  for (CharacterJoint* j : joints_)
    if (j->jointId_ >= 0 && (j->GetComponent<Rigidbody>() == rb || j->connectedBody() == rb)) {
      backend_->DestroyJoint(j->jointId_);
      j->jointId_ = -1;
      j->rebuild_ = true;
    }
  if (rb->bodyId_ >= 0) {
    backend_->DestroyBody(rb->bodyId_);
    // An empty slot makes ColliderAt answer null for the destroyed id.
    owners_[static_cast<size_t>(rb->bodyId_)] = Owner{};
    rb->bodyId_ = -1;
  }
  // Its colliders become static or join a body above.
  for (Collider* c : rb->colliders_) {
    c->owner_ = nullptr;
    if (c->registered_) PushUnique(dirtyColliders_, c);
  }
  rb->colliders_.clear();
  std::erase(bodies_, rb);
  // No body may keep a pointer to the removed one. RefreshOrder finds the new parents before the
  // next write-back.
  for (Rigidbody* other : bodies_)
    if (other->parentBody_ == rb) other->parentBody_ = nullptr;
  orderDirty_ = true;
}

// A body already in the backend is updated at once, with null shapes so that it keeps those it
// has. One not built yet waits for Flush, which makes it with its shapes.
void PhysicsSystem::RigidbodyChanged(Rigidbody* rb) {
  if (!rb->registered_) return;
  if (rb->bodyId_ < 0) {
    PushUnique(dirtyBodies_, rb);
    return;
  }
  PhysicsBackend::BodyDesc d = DescOf(rb);
  backend_->UpdateBody(rb->bodyId_, d, nullptr);
}

void PhysicsSystem::AddCollider(Collider* c) {
  if (c->registered_) return;
  c->registered_ = true;
  if (c->serial_ == 0) c->serial_ = nextSerial_++;
  PushUnique(dirtyColliders_, c);
}

// The pairs are erased here, before Deliver could find them ended, so removing a touching collider
// sends no exit message.
void PhysicsSystem::RemoveCollider(Collider* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  DetachCollider(c);
  DropPairsOf(c);
}

void PhysicsSystem::ColliderChanged(Collider* c) {
  if (c->registered_) PushUnique(dirtyColliders_, c);
}

void PhysicsSystem::AddJoint(CharacterJoint* j) {
  if (j->registered_) return;
  j->registered_ = true;
  j->rebuild_ = true;
  joints_.push_back(j);
  jointedDirty_ = true;
  PushUnique(dirtyJoints_, j);
}

void PhysicsSystem::RemoveJoint(CharacterJoint* j) {
  if (!j->registered_) return;
  j->registered_ = false;
  if (j->jointId_ >= 0) backend_->DestroyJoint(j->jointId_);
  j->jointId_ = -1;
  std::erase(joints_, j);
  jointedDirty_ = true;
}

// The backend joint is not edited in place: rebuild_ makes BuildJoint destroy it and make a new
// one. The jointed list is marked stale too, as the connected body may be another one now.
void PhysicsSystem::JointChanged(CharacterJoint* j) {
  if (!j->registered_) return;
  jointedDirty_ = true;
  j->rebuild_ = true;
  PushUnique(dirtyJoints_, j);
}

// Walks up from the collider's own object and takes the first registered body. Unregistered ones
// are passed over, so a collider under a disabled body joins the next one above or becomes static.
Rigidbody* PhysicsSystem::FindOwner(const Collider* c) const {
  for (Transform* t = c->transform(); t; t = t->parent())
    for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
      if (rb->registered_) return rb;
  return nullptr;
}

void PhysicsSystem::DetachCollider(Collider* c) {
  if (Rigidbody* rb = c->owner_) {
    std::erase(rb->colliders_, c);
    // The body is built again at the next Flush, which leaves this collider's shape out of it.
    if (rb->registered_) PushUnique(dirtyBodies_, rb);
    c->owner_ = nullptr;
  }
  if (c->staticBody_ >= 0) {
    backend_->DestroyBody(c->staticBody_);
    owners_[static_cast<size_t>(c->staticBody_)] = Owner{};
    c->staticBody_ = -1;
    std::erase_if(statics_, [&](const StaticRec& s) { return s.collider == c; });
  }
}

void PhysicsSystem::DropPairsOf(const Collider* c) {
  std::erase_if(
      pairs_, [&](const auto& kv) { return kv.first.a == c->serial_ || kv.first.b == c->serial_; });
}

// Turns a backend body id and shape index into the collider. An id or index out of range, or a
// cleared slot, gives null, which CollectContacts skips.
Collider* PhysicsSystem::ColliderAt(int body, int shape) const {
  if (body < 0 || body >= static_cast<int>(owners_.size())) return nullptr;
  const Owner& o = owners_[static_cast<size_t>(body)];
  if (shape < 0 || shape >= static_cast<int>(o.shapes.size())) return nullptr;
  return o.shapes[static_cast<size_t>(shape)];
}

// ---- building -----------------------------------------------------------------------------

bool PhysicsSystem::IsJointed(const Rigidbody* rb) const {
  // The sorted list is made again only after a joint or body change, so each lookup is a binary
  // search. It can contain null, from a joint lacking one of its bodies, hence the test of rb
  // below.
  if (jointedDirty_) {
    jointedDirty_ = false;
    jointed_.clear();
    for (CharacterJoint* j : joints_) {
      jointed_.push_back(j->GetComponent<Rigidbody>());
      jointed_.push_back(j->connectedBody());
    }
    std::sort(jointed_.begin(), jointed_.end());
  }
  return rb && std::binary_search(jointed_.begin(), jointed_.end(), rb);
}

PhysicsBackend::BodyDesc PhysicsSystem::DescOf(const Rigidbody* rb) const {
  PhysicsBackend::BodyDesc d;
  d.kind =
      rb->isKinematic_ ? PhysicsBackend::BodyKind::Kinematic : PhysicsBackend::BodyKind::Dynamic;
  d.mass = rb->mass_;
  d.useGravity = rb->useGravity_;
  d.linearDamping = rb->linearDamping_;
  d.angularDamping = rb->angularDamping_;
  d.layer = rb->gameObject()->layer();
  auto c = rb->constraints_;
  using RC = RigidbodyConstraints;
  // A frozen axis gets factor 0 and a free one 1, so freezing only position Y gives (1, 0, 1).
  d.linearFactor = {HasFlag(c, RC::FreezePositionX) ? 0.f : 1.f,
                    HasFlag(c, RC::FreezePositionY) ? 0.f : 1.f,
                    HasFlag(c, RC::FreezePositionZ) ? 0.f : 1.f};
  d.angularFactor = {HasFlag(c, RC::FreezeRotationX) ? 0.f : 1.f,
                     HasFlag(c, RC::FreezeRotationY) ? 0.f : 1.f,
                     HasFlag(c, RC::FreezeRotationZ) ? 0.f : 1.f};
  // The walk below does not stop at the first match: each jointed body higher up overwrites the
  // figure. For a chain with serials 9, 6 and 4 from the lowest limb to the top, all three end
  // with figure 4. An unjointed body keeps 0.
  d.jointed = IsJointed(rb);
  // A figure is named by its topmost jointed body.
  if (d.jointed)
    for (Transform* t = rb->transform(); t; t = t->parent())
      for (Rigidbody* up : t->gameObject()->GetComponents<Rigidbody>())
        if (up->registered_ && IsJointed(up)) d.figure = up->serial_;
  Transform* t = rb->transform();
  d.position = t->position();
  d.rotation = t->rotation();
  return d;
}

void PhysicsSystem::ShapesOf(Rigidbody* rb, std::vector<PhysicsBackend::Shape>& shapes,
                             std::vector<Collider*>& colliders) {
  // Sorting by serial makes the shape order independent of the order in which colliders were
  // attached.
  std::sort(rb->colliders_.begin(), rb->colliders_.end(),
            [](const Collider* a, const Collider* b) { return a->serial_ < b->serial_; });
  Transform* bt = rb->transform();
  Vector3 bp = bt->position();
  Quaternion bq = bt->rotation();
  for (Collider* c : rb->colliders_) {
    PhysicsBackend::Shape s;
    // A collider with an invalid size is left out of both lists, which keeps their indices in
    // step. If the second of three fails, shape 1 is the third collider in both.
    if (!c->BuildShape(s)) continue;
    s.trigger = c->isTrigger_;
    s.layer = c->gameObject()->layer();
    shapes.push_back(ToBodyFrame(c, s, bt, bp, bq));
    colliders.push_back(c);
  }
}

void PhysicsSystem::BuildRigidbody(Rigidbody* rb) {
  std::vector<PhysicsBackend::Shape> shapes;
  std::vector<Collider*> colliders;
  ShapesOf(rb, shapes, colliders);
  PhysicsBackend::BodyDesc d = DescOf(rb);
  if (rb->bodyId_ < 0) {
    rb->bodyId_ = backend_->CreateBody(d, shapes);
    // Both poses start equal, so interpolation has no older place to blend from. The stored
    // version keeps SyncFromTransforms from taking the starting pose for a move by game code.
    rb->prevPosition_ = rb->currPosition_ = d.position;
    rb->prevRotation_ = rb->currRotation_ = d.rotation;
    rb->writtenVersion_ = rb->transform()->version();
  } else {
    backend_->UpdateBody(rb->bodyId_, d, &shapes);
  }
  // The table grows to hold the id: with five slots and id 7 it becomes eight long.
  if (owners_.size() <= static_cast<size_t>(rb->bodyId_))
    owners_.resize(static_cast<size_t>(rb->bodyId_) + 1);
  // Replaced on every build, because contacts name shapes by their index in the list just given to
  // the backend.
  owners_[static_cast<size_t>(rb->bodyId_)] = Owner{rb, nullptr, std::move(colliders)};
}

// Each static collider has a body of its own, posed at the collider's transform, so its shape
// needs no change of frame.
void PhysicsSystem::BuildStatic(Collider* c) {
  PhysicsBackend::Shape s;
  // An invalid size takes away the body it had. The collider stays registered, so its next change
  // tries again.
  if (!c->BuildShape(s)) {
    DetachCollider(c);
    return;
  }
  s.trigger = c->isTrigger_;
  s.layer = c->gameObject()->layer();
  PhysicsBackend::BodyDesc d;
  d.kind = PhysicsBackend::BodyKind::Static;
  d.layer = c->gameObject()->layer();
  d.position = c->transform()->position();
  d.rotation = c->transform()->rotation();
  std::vector<PhysicsBackend::Shape> shapes{s};
  if (c->staticBody_ < 0) {
    c->staticBody_ = backend_->CreateBody(d, shapes);
    statics_.push_back({c, d.position, d.rotation});
  } else {
    backend_->UpdateBody(c->staticBody_, d, &shapes);
    // UpdateBody keeps the old pose, so the current one is set separately.
    backend_->SetPose(c->staticBody_, d.position, d.rotation);
  }
  if (owners_.size() <= static_cast<size_t>(c->staticBody_))
    owners_.resize(static_cast<size_t>(c->staticBody_) + 1);
  owners_[static_cast<size_t>(c->staticBody_)] = Owner{nullptr, c, {c}};
}

void PhysicsSystem::BuildJoint(CharacterJoint* j) {
  // A joint that exists and is not marked for rebuilding is left alone, which keeps its rest pose.
  if (j->jointId_ >= 0) {
    if (!j->rebuild_) return;
    backend_->DestroyJoint(j->jointId_);
    j->jointId_ = -1;
  }
  Rigidbody* a = j->GetComponent<Rigidbody>();
  Rigidbody* b = j->connectedBody();
  // On this and the next two failures jointId_ stays -1. AddRigidbody looks for such joints and
  // queues them again when one of their bodies arrives.
  if (!a || !a->registered_) {
    Log::Error("CharacterJoint on '" + j->gameObject()->name() +
               "': its object has no active Rigidbody; the joint is not made");
    return;
  }
  if (!b || !b->registered_) {
    Log::Error("CharacterJoint on '" + j->gameObject()->name() +
               "': the connected body does not exist or is inactive; the joint is not made");
    return;
  }
  if (a == b) {
    Log::Error("CharacterJoint on '" + j->gameObject()->name() +
               "': the connected body is its own body; the joint is not made");
    return;
  }
  // The joint description names both bodies by id, so both must exist in the backend first.
  if (a->bodyId_ < 0) BuildRigidbody(a);
  if (b->bodyId_ < 0) BuildRigidbody(b);
  Transform* ta = a->transform();
  Transform* tb = b->transform();
  Transform* tj = j->transform();
  Vector3 pa = ta->position(), pb = tb->position();
  Quaternion qa = ta->rotation(), qb = tb->rotation();
  Vector3 anchorW = tj->TransformPoint(j->anchor_);
  Vector3 x = tj->TransformDirection(j->axis_).normalized();
  Vector3 y = tj->TransformDirection(j->swingAxis_);
  // Takes out the part of the swing axis that lies along the twist axis. With x = (1,0,0) and
  // swing axis (0.6,0.8,0) the dot product is 0.6, leaving (0,0.8,0), which normalizes to (0,1,0).
  y = (y - x * Vector3::Dot(x, y)).normalized();
  if (x.sqrMagnitude() == 0) x = Vector3::right();
  // A swing axis parallel to the twist axis leaves nothing above. Up replaces it unless x is
  // itself nearly vertical: for x = (0,1,0) forward is taken, as up would vanish again.
  if (y.sqrMagnitude() == 0) y = std::fabs(x.y) < 0.9f ? Vector3::up() : Vector3::forward();
  // Repeated because either fallback can leave the two axes at a slant.
  y = (y - x * Vector3::Dot(x, y)).normalized();
  Vector3 z = Vector3::Cross(x, y);
  // With z forward and y up, the frame's own x falls on the twist axis, as JointDesc expects.
  Quaternion frame = Quaternion::LookRotation(z, y);
  // Auto-configuring puts the connected anchor at the same world point as this side's anchor. A
  // connected anchor set by hand may lie elsewhere.
  if (j->autoConfigure_) j->connectedAnchor_ = tb->InverseTransformPoint(anchorW);
  Vector3 anchorB = tb->TransformPoint(j->connectedAnchor_);
  PhysicsBackend::JointDesc d;
  d.a = a->bodyId_;
  d.b = b->bodyId_;
  Quaternion ia = Quaternion::Inverse(qa), ib = Quaternion::Inverse(qb);
  d.posA = ia * (anchorW - pa);
  // Both bodies get the same world frame, each in its own terms, so the pose at this moment counts
  // as zero twist and zero swing and the limits are measured from it.
  d.rotA = Quaternion::Normalize(ia * frame);
  d.posB = ib * (anchorB - pb);
  d.rotB = Quaternion::Normalize(ib * frame);
  d.lowTwist = j->lowTwist_.limit;
  d.highTwist = j->highTwist_.limit;
  d.swing1 = j->swing1_.limit;
  d.swing2 = j->swing2_.limit;
  j->jointId_ = backend_->CreateJoint(d);
  j->rebuild_ = false;
  // Jointed bodies sleep with their own thresholds.
  RigidbodyChanged(a);
  RigidbodyChanged(b);
}

void PhysicsSystem::Flush() {
  if (!dirtyColliders_.empty()) {
    // Moved out first, so anything queued during the loop lands in a fresh list and not in the one
    // being walked. The clear is needed because a moved-from vector's content is unspecified.
    auto list = std::move(dirtyColliders_);
    dirtyColliders_.clear();
    for (auto& ref : list) {
      Collider* c = ref.get();
      if (!c || !c->registered_) continue;
      Rigidbody* owner = FindOwner(c);
      // The collider changes place when its owner differs, when it should be static but has no
      // static body, or when it has an owner and still a static body. A new collider without an
      // owner comes in by the second case, since both owners are null.
      if (owner != c->owner_ || (!owner && c->staticBody_ < 0) || (owner && c->staticBody_ >= 0)) {
        DetachCollider(c);
        if (owner) {
          c->owner_ = owner;
          owner->colliders_.push_back(c);
          PushUnique(dirtyBodies_, owner);
        } else {
          BuildStatic(c);
        }
      } else if (owner) {
        // With the same owner the whole body is queued, since its shapes are replaced as one list.
        PushUnique(dirtyBodies_, owner);
      } else {
        BuildStatic(c);
      }
    }
  }
  if (!dirtyBodies_.empty()) {
    auto list = std::move(dirtyBodies_);
    dirtyBodies_.clear();
    for (auto& ref : list)
      if (Rigidbody* rb = ref.get(); rb && rb->registered_) BuildRigidbody(rb);
  }
  if (!dirtyJoints_.empty()) {
    auto list = std::move(dirtyJoints_);
    dirtyJoints_.clear();
    for (auto& ref : list)
      if (CharacterJoint* j = ref.get(); j && j->registered_) BuildJoint(j);
  }
}

// Returns the backend id, or -1 for an unregistered body. Everything queued is flushed, not just
// this body, as its colliders and joints may be waiting too.
int PhysicsSystem::EnsureBody(Rigidbody* rb) {
  if (!rb->registered_) return -1;
  Flush();
  return rb->bodyId_;
}

void PhysicsSystem::RefilterLayers(uint32_t layers) {
  // Waiting bodies must be built first, or they would not be there to have their pairs made again.
  Flush();
  backend_->RefilterLayers(layers);
}

// ---- the step -----------------------------------------------------------------------------

void PhysicsSystem::RefreshOrder() {
  if (!orderDirty_) return;
  orderDirty_ = false;
  // The depth counts all transforms above, with or without a body, while parentBody_ comes from
  // the nearest object that has a registered one.
  for (Rigidbody* rb : bodies_) {
    rb->depth_ = 0;
    rb->parentBody_ = nullptr;
    for (Transform* t = rb->transform()->parent(); t; t = t->parent()) {
      ++rb->depth_;
      if (!rb->parentBody_)
        for (Rigidbody* p : t->gameObject()->GetComponents<Rigidbody>())
          if (p->registered_) rb->parentBody_ = p;
    }
  }
  // Parents come before children, because writing a parent's transform also moves the children
  // below it. The stable sort keeps the existing order among bodies of equal depth.
  std::stable_sort(bodies_.begin(), bodies_.end(),
                   [](const Rigidbody* a, const Rigidbody* b) { return a->depth_ < b->depth_; });
}

void PhysicsSystem::SyncFromTransforms() {
  for (StaticRec& s : statics_) {
    Transform* t = s.collider->transform();
    Vector3 p = t->position();
    Quaternion q = t->rotation();
    // Only a pose that differs from the last one sent goes to the backend, so static colliders at
    // rest cost a comparison.
    if (p == s.position && q == s.rotation) continue;
    s.position = p;
    s.rotation = q;
    backend_->SetPose(s.collider->staticBody_, p, q);
  }
  for (Rigidbody* rb : bodies_) {
    if (rb->bodyId_ < 0) continue;
    Transform* t = rb->transform();
    if (rb->isKinematic_) {
      // A requested move takes precedence; without one a kinematic body follows its transform. The
      // request is cleared in WriteBack, after the step has used it.
      if (rb->hasMove_) {
        backend_->SetKinematicTarget(rb->bodyId_, rb->movePosition_, rb->moveRotation_);
      } else {
        backend_->SetKinematicTarget(rb->bodyId_, t->position(), t->rotation());
      }
    } else {
      // Kept from before the step, for MakeCollision to work out the speed at which bodies met.
      rb->stepVelocity_ = backend_->GetVelocity(rb->bodyId_);
    }
    // Each write to the transform by this system records its version, so a different version means
    // that something else moved it. Without that record, an interpolated pose would be fed back as
    // a teleport.
    if (!rb->isKinematic_ && t->version() != rb->writtenVersion_) {
      // Game code moved a dynamic body's transform: teleport it there.
      Vector3 p = t->position();
      Quaternion q = t->rotation();
      backend_->SetPose(rb->bodyId_, p, q);
      // Setting both poses keeps interpolation from sweeping the body across the jump.
      rb->prevPosition_ = rb->currPosition_ = p;
      rb->prevRotation_ = rb->currRotation_ = q;
      rb->writtenVersion_ = t->version();
    }
  }
}

void PhysicsSystem::FreezeNonFinite() {
  nonFinite_.clear();
  backend_->TakeNonFinite(nonFinite_);
  for (int id : nonFinite_) {
    Rigidbody* rb =
        id < static_cast<int>(owners_.size()) ? owners_[static_cast<size_t>(id)].rb : nullptr;
    if (!rb) continue;
    // The current pose still dates from before the step, because WriteBack has not run yet. Run
    // after it, this would put back the non-finite values.
    backend_->SetPose(id, rb->currPosition_, rb->currRotation_);
    rb->prevPosition_ = rb->currPosition_;
    rb->prevRotation_ = rb->currRotation_;
    // Named by its path, so the figure it belongs to shows.
    std::string name = rb->gameObject()->name();
    for (Transform* t = rb->transform()->parent(); t; t = t->parent())
      name = t->gameObject()->name() + "/" + name;
    Log::Error("Physics: body '" + name +
               "' turned non-finite; it is frozen where it last was finite");
  }
}

void PhysicsSystem::WriteBack() {
  for (Rigidbody* rb : bodies_) {
    // Says whether this step wrote the transform. Children read it below and Update reads it
    // later; parents come first in bodies_, so a child sees its parent's flag for this same step.
    rb->wrote_ = false;
    if (rb->bodyId_ < 0) continue;
    Transform* t = rb->transform();
    if (rb->isKinematic_) {
      if (rb->hasMove_) {
        rb->hasMove_ = false;
        t->SetPositionAndRotation(rb->movePosition_, rb->moveRotation_);
        rb->wrote_ = true;
      }
      continue;
    }
    // A sleeping body keeps its pose unless a body above it moved its transform.
    bool parentMoved = rb->parentBody_ && rb->parentBody_->wrote_;
    // If a body above was written, this transform was dragged along, so even a sleeping body goes
    // on to have its own pose written again.
    if (backend_->IsSleeping(rb->bodyId_) && !parentMoved) {
      rb->prevPosition_ = rb->currPosition_;
      rb->prevRotation_ = rb->currRotation_;
      // The transform may still show a blend short of the resting place. The exact pose is written
      // once, as later updates skip a body with wrote_ false.
      if (rb->showingInterpolated_) {
        t->SetPositionAndRotation(rb->currPosition_, rb->currRotation_);
        rb->writtenVersion_ = t->version();
        rb->showingInterpolated_ = false;
      }
      continue;
    }
    Vector3 p;
    Quaternion q;
    backend_->GetPose(rb->bodyId_, p, q);
    // The last result becomes the older end of the blend before the new one is stored.
    rb->prevPosition_ = rb->currPosition_;
    rb->prevRotation_ = rb->currRotation_;
    rb->currPosition_ = p;
    rb->currRotation_ = q;
    t->SetPositionAndRotation(p, q);
    rb->writtenVersion_ = t->version();
    rb->wrote_ = true;
    rb->showingInterpolated_ = false;
  }
}

void PhysicsSystem::CollectContacts() {
  backend_->ForEachContact(
      [&](int ba, int sa, int bb, int sb, const PhysicsBackend::ContactPointInfo* pts, int n) {
        Collider* ca = ColliderAt(ba, sa);
        Collider* cb = ColliderAt(bb, sb);
        if (!ca || !cb || ca == cb) return;
        // The lower serial comes first, so a pair has one key whichever way round the backend
        // reports it. Serials 7 and 3 give the key (3, 7), with collider 3 as `a`.
        bool swapped = ca->serial_ > cb->serial_;
        PairKey key{swapped ? cb->serial_ : ca->serial_, swapped ? ca->serial_ : cb->serial_};
        auto [it, inserted] = pairs_.try_emplace(key);
        PairState& st = it->second;
        if (inserted) {
          st.a = Ref<Collider>(swapped ? cb : ca);
          st.b = Ref<Collider>(swapped ? ca : cb);
          st.trigger = ca->isTrigger_ || cb->isTrigger_;
          st.seenStep = 0;
          st.isNew = true;
        }
        // The first report in a step drops the old points; further reports of the same pair in
        // that step add to them.
        if (st.seenStep != stepCount_) st.contacts.clear();
        st.seenStep = stepCount_;
        // Trigger messages carry only the other collider, so no points are kept.
        if (st.trigger) return;
        for (int i = 0; i < n; ++i) {
          ContactPoint cp;
          // The contact lies halfway between the two surfaces: heights 0 and 0.02 give 0.01.
          cp.point = (pts[i].pointOnA + pts[i].pointOnB) * 0.5f;
          // Backend normals point from B toward A; a pair's contacts are as `a` sees them.
          cp.normal = swapped ? -pts[i].normalOnB : pts[i].normalOnB;
          cp.separation = pts[i].distance;
          cp.thisCollider = st.a.get();
          cp.otherCollider = st.b.get();
          st.contacts.push_back(cp);
        }
      });
}

namespace {

enum class Phase { Enter, Stay, Exit };

// One message to be sent, with its own copy of the contacts, so that changes to the pair table
// during delivery cannot touch it.
struct PendingEvent {
  Phase phase;
  bool trigger;
  Ref<Collider> a, b;
  std::vector<ContactPoint> contacts;  // as a sees them
};

// A static collider never counts as awake and a kinematic body always does, so a pair with a
// kinematic side ends as soon as it is no longer reported.
bool Awake(const Collider* c) {
  Rigidbody* rb = c->attachedRigidbody();
  if (!rb) return false;
  return rb->isKinematic() || !rb->IsSleeping();
}

// Engine components that never handle physics messages; asked once per component.
bool IsSilent(const Component* c) {
  // The stored answer is negative until asked, then 0 or 1.
  if (c->physicsSilent() >= 0) return c->physicsSilent() == 1;
  // The types are compared exactly, so a class derived from one of these still counts as a
  // listener.
  const std::type_info& t = typeid(*c);
  bool silent = t == typeid(Transform) || t == typeid(Rigidbody) || t == typeid(BoxCollider) ||
                t == typeid(SphereCollider) || t == typeid(CapsuleCollider) ||
                t == typeid(CharacterJoint);
  c->SetPhysicsSilent(silent);
  return silent;
}

// The receivers of one message, gathered into a buffer reused from message to message.
template <class F>
void SendTo(Collider* self, std::vector<Ref<Component>>& receivers, F&& call) {
  // The message goes to the collider's own object and, when its body sits on another object, to
  // that one as well.
  GameObject* objects[2] = {self->gameObject(), nullptr};
  if (Rigidbody* rb = self->attachedRigidbody(); rb && rb->gameObject() != self->gameObject())
    objects[1] = rb->gameObject();
  for (GameObject* go : objects) {
    if (!go || !go->IsAlive() || !go->activeInHierarchy()) continue;
    // The components are copied out first because a handler may add or remove some while the loop
    // runs. Each is looked up again just before its call, and the calls cease once the collider
    // itself is gone.
    receivers.clear();
    for (auto& c : go->components())
      if (!IsSilent(c.get())) receivers.emplace_back(c.get());
    for (size_t i = 0; i < receivers.size(); ++i) {
      Component* c = receivers[i].get();
      if (!c || !IsLive(self)) continue;
      call(c);
    }
  }
}

Collision MakeCollision(Collider* self, Collider* other, const std::vector<ContactPoint>& contacts,
                        bool flip) {
  Collision col;
  col.collider = other;
  col.rigidbody = other->attachedRigidbody();
  col.gameObject = col.rigidbody ? col.rigidbody->gameObject() : other->gameObject();
  col.transform = col.gameObject->transform();
  Rigidbody* mine = self->attachedRigidbody();
  // Velocities as the step began: after it the solver has already stopped the bodies.
  auto vel = [](const Rigidbody* rb) {
    // Static colliders count as still. Kinematic bodies give their present velocity, because the
    // step-start value is saved only for dynamic ones.
    if (!rb) return Vector3::zero();
    return rb->isKinematic() ? rb->velocity() : rb->velocityAtStepStart();
  };
  Vector3 vSelf = vel(mine);
  Vector3 vOther = vel(col.rigidbody);
  // For a ball falling at (0,-5,0) onto static ground, the ball receives (0,5,0) and the ground
  // (0,-5,0).
  col.relativeVelocity = vOther - vSelf;
  col.contacts = contacts;
  for (ContactPoint& cp : col.contacts) {
    // The stored normals are as `a` sees them, so the message for `b` turns them round.
    if (flip) cp.normal = -cp.normal;
    cp.thisCollider = self;
    cp.otherCollider = other;
  }
  return col;
}

}  // namespace

bool PhysicsSystem::HasListener(Collider* c) {
  GameObject* own = c->gameObject();
  Rigidbody* rb = c->owner_;
  GameObject* body = rb && rb->gameObject() != own ? rb->gameObject() : nullptr;
  // The key packs both component counts: 3 on the collider's object and 5 on the body's give 3 + 5
  // * 65536 = 327683. A different key forces a new scan.
  size_t key = own->components().size() + (body ? body->components().size() << 16 : 0);
  if (key == c->listenerKey_) return c->hasListener_;
  bool any = false;
  for (GameObject* go : {own, body})
    if (go)
      for (auto& comp : go->components()) any = any || !IsSilent(comp.get());
  c->listenerKey_ = key;
  c->hasListener_ = any;
  return any;
}

void PhysicsSystem::Deliver() {
  // All messages are gathered before the first is sent, because handlers can remove colliders, and
  // that erases entries from pairs_.
  std::vector<PendingEvent> events;
  for (auto it = pairs_.begin(); it != pairs_.end();) {
    PairState& st = it->second;
    Collider* a = st.a.get();
    Collider* b = st.b.get();
    // A pair whose collider no longer exists is dropped without an exit message.
    if (!a || !b) {
      it = pairs_.erase(it);
      continue;
    }
    bool fresh = st.seenStep == stepCount_;
    // A missing report ends a pair only if one side is awake. Otherwise the pair is kept with its
    // last contacts, and its stay messages go on.
    if (!fresh && !Awake(a) && !Awake(b)) {
      // Nothing moved on either side (asleep or static): still touching.
      st.seenStep = stepCount_;
      fresh = true;
    }
    if (fresh) {
      ++it;
      continue;
    }
    if (HasListener(a) || HasListener(b))
      events.push_back({Phase::Exit, st.trigger, st.a, st.b, {}});
    it = pairs_.erase(it);
  }
  // Enters and stays, in pair order, after the exits; pairs nobody listens to cost nothing.
  for (auto& [key, st] : pairs_) {
    Phase phase = st.isNew ? Phase::Enter : Phase::Stay;
    // Cleared even when nobody listens, so a listener added later to a lasting contact gets a stay
    // and not a late enter.
    st.isNew = false;
    if (!HasListener(st.a.get()) && !HasListener(st.b.get())) continue;
    events.push_back({phase, st.trigger, st.a, st.b, st.contacts});
  }

  for (PendingEvent& e : events) {
    for (int side = 0; side < 2; ++side) {
      Collider* self = (side == 0 ? e.a : e.b).get();
      Collider* other = (side == 0 ? e.b : e.a).get();
      // An earlier handler, perhaps on the first side of this very event, may have destroyed one
      // of the colliders.
      if (!self || !other) break;
      if (e.trigger) {
        SendTo(self, receivers_, [&](Component* c) {
          // Tested before each call, since the previous receiver may have destroyed the other
          // collider.
          if (!IsLive(other)) return;
          Runtime::Guard(c, "OnTrigger", [&] {
            if (e.phase == Phase::Enter)
              c->OnTriggerEnter(other);
            else if (e.phase == Phase::Stay)
              c->OnTriggerStay(other);
            else
              c->OnTriggerExit(other);
          });
        });
      } else {
        Collision col = MakeCollision(self, other, e.contacts, side == 1);
        SendTo(self, receivers_, [&](Component* c) {
          if (!IsLive(other)) return;
          Runtime::Guard(c, "OnCollision", [&] {
            if (e.phase == Phase::Enter)
              c->OnCollisionEnter(col);
            else if (e.phase == Phase::Stay)
              c->OnCollisionStay(col);
            else
              c->OnCollisionExit(col);
          });
        });
      }
    }
  }
}

void PhysicsSystem::FixedStep(float dt) {
  Flush();
  RefreshOrder();
  SyncFromTransforms();
  inStep_ = true;
  backend_->Step(dt);
  inStep_ = false;
  // Raised before the contacts are collected, which are stamped with this number; Deliver takes a
  // pair with an older stamp as not reported.
  ++stepCount_;
  FreezeNonFinite();
  WriteBack();
  CollectContacts();
  // Runs last, so handlers find the transforms already at this step's poses.
  Deliver();
}

void PhysicsSystem::Update(float) {
  float fixedDt = Time::fixedDeltaTime();
  // The share of a fixed step elapsed since the last one: 0.005 s into a 0.02 s step gives 0.25,
  // which shows a body going from 0 to 4 at 1. A step length of zero shows the newest pose.
  float alpha = fixedDt > 0 ? static_cast<float>((Time::time() - Time::fixedTime()) / fixedDt) : 1;
  alpha = Mathf::Clamp01(alpha);
  for (Rigidbody* rb : bodies_) {
    // Bodies the last step did not write are left out, since their transform already has its final
    // pose.
    if (rb->bodyId_ < 0 || rb->isKinematic_ ||
        rb->interpolation_ != RigidbodyInterpolation::Interpolate || !rb->wrote_)
      continue;
    Transform* t = rb->transform();
    t->SetPositionAndRotation(Vector3::LerpUnclamped(rb->prevPosition_, rb->currPosition_, alpha),
                              Quaternion::Slerp(rb->prevRotation_, rb->currRotation_, alpha));
    // Only the transform is blended; the backend keeps the true pose. Recording the version stops
    // the next step from teleporting the body to the blend.
    rb->writtenVersion_ = t->version();
    rb->showingInterpolated_ = true;
  }
}

// Contacts are forgotten at once, so no exit messages follow for them.
void PhysicsSystem::OnSceneUnloading() { pairs_.clear(); }

}  // namespace ragshot::rt
