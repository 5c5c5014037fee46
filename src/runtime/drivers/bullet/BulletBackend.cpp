// The physics backend on Bullet. Facts this relies on: per-body gravity needs
// BT_DISABLE_WORLD_GRAVITY; the pair filter runs only when a pair is made, so a layer or kind
// change removes and re-adds the body; 20 solver iterations keep piled-up ragdolls' joints
// tight; jointed limbs sleep only with raised thresholds and a little joint friction; thin fast
// limbs use CCD; the deactivation time is one process-wide setting of the library; the shipped
// library solves constraint rows in scalar code, so the solver here does them in vector code; a
// one-child compound costs a level of pair work more than its child alone, so a static body's
// one offset shape sits plain in the world instead.
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "runtime/core/Mathf.h"
#include "runtime/drivers/bullet/BulletSolverRows.h"
#include "runtime/physics/PhysicsBackend.h"

namespace ragshot::rt {

namespace {

btVector3 ToBt(const Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion ToBt(const Quaternion& q) { return {q.x, q.y, q.z, q.w}; }
Vector3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
Quaternion FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

using BodyKind = PhysicsBackend::BodyKind;

constexpr int kSolverIterations = 20;
constexpr float kJointLinearErp = 0.8f;
constexpr float kJointedLinearSleep = 1.6f, kJointedAngularSleep = 2.5f;
// Seconds a body stays slow before it sleeps (the library's default is 2).
constexpr float kDeactivationTime = 0.8f;
// Friction torque in every joint axis (N m).
constexpr float kJointFriction = 0.3f;

struct Body {
  int id = -1;
  PhysicsBackend::BodyDesc desc;
  std::unique_ptr<btRigidBody> rb;
  std::unique_ptr<btCollisionShape> solidShape;
  std::vector<std::unique_ptr<btCollisionShape>> children;
  std::vector<PhysicsBackend::Shape> shapes;  // as the caller last gave them
  // A static body of one shape off its origin: the shape sits plain in the world at the
  // body's pose times this (a one-child compound costs a level more in every pair it is in).
  btTransform baked = btTransform::getIdentity();
  bool IsBaked() const { return !(baked == btTransform::getIdentity()); }
  std::vector<int> solidIndex;  // child index -> caller's shape index
  std::vector<int> solidLayer;  // child index -> layer
  uint32_t solidLayers = 0;     // all of them
  // One object per trigger shape, each on its own layer (user index: the shape index).
  std::vector<std::unique_ptr<btCollisionObject>> trigs;
  std::vector<std::unique_ptr<btCollisionShape>> trigShapes;
  std::vector<int> joints;
  float minHalfExtent = 0.1f;
  bool inWorld = false;
  // Turned non-finite once: out of the world for good.
  bool frozen = false;

  bool IsTrigger(const btCollisionObject* o) const { return o != rb.get(); }
  int MapShape(const btCollisionObject* o, int child) const {
    if (IsTrigger(o)) return o->getUserIndex2();
    if (solidIndex.empty()) return 0;
    if (child < 0 || child >= static_cast<int>(solidIndex.size())) return solidIndex[0];
    return solidIndex[static_cast<size_t>(child)];
  }
  // Layer of what was touched: a trigger object's own, a solid child's.
  int LayerOf(const btCollisionObject* o, int child) const {
    if (IsTrigger(o)) return o->getUserIndex();
    if (solidLayer.empty()) return desc.layer;
    if (child < 0 || child >= static_cast<int>(solidLayer.size())) return solidLayer[0];
    return solidLayer[static_cast<size_t>(child)];
  }
  uint32_t ObjectLayers(const btCollisionObject* o) const {
    return IsTrigger(o) ? 1u << o->getUserIndex() : solidLayers;
  }
  int PairLayer(const btCollisionObject* o) const {
    return IsTrigger(o) ? o->getUserIndex() : desc.layer;
  }
  void SyncTriggers() {
    for (auto& t : trigs) t->setWorldTransform(rb->getWorldTransform());
  }
  // A sleeping body's triggers sleep with it: the library then neither moves their bounds nor
  // tests them against other sleeping or static things, whose overlaps cannot have changed.
  bool triggersAsleep = false;
  void SetTriggersAsleep(bool asleep) {
    if (asleep == triggersAsleep) return;
    triggersAsleep = asleep;
    for (auto& t : trigs) t->forceActivationState(asleep ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  }
};

Body* BodyOf(const btCollisionObject* o) { return static_cast<Body*>(o->getUserPointer()); }

// Which pairs exist at all: the layer matrix, no pair inside one body, triggers need a body
// on one side, solid contacts need a dynamic body on one side.
struct PairFilter : btOverlapFilterCallback {
  // Held by pointer, not copied: the caller's table must stay alive. Changes to it count for new
  // pairs; existing ones need RefilterLayers.
  const uint32_t* masks = nullptr;
  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
    auto* o0 = static_cast<btCollisionObject*>(p0->m_clientObject);
    auto* o1 = static_cast<btCollisionObject*>(p1->m_clientObject);
    Body* b0 = BodyOf(o0);
    Body* b1 = BodyOf(o1);
    if (!b0 || !b1) return true;
    if (b0 == b1) return false;
    // A figure's triggers read other things, never the figure itself.
    if (b0->desc.figure != 0 && b0->desc.figure == b1->desc.figure &&
        (b0->IsTrigger(o0) || b1->IsTrigger(o1)))
      return false;
    // Layer 4 against layer 9 tests bit 9 of masks[4]. One direction is read, so this relies on a
    // symmetric table.
    if (masks && (masks[b0->PairLayer(o0)] & (1u << b1->PairLayer(o1))) == 0) return false;
    if (b0->IsTrigger(o0) || b1->IsTrigger(o1))
      return b0->desc.kind != BodyKind::Static || b1->desc.kind != BodyKind::Static;
    return b0->desc.kind == BodyKind::Dynamic || b1->desc.kind == BodyKind::Dynamic;
  }
};

std::unique_ptr<btCollisionShape> MakeShape(const PhysicsBackend::Shape& s) {
  using K = PhysicsBackend::Shape::Kind;
  switch (s.kind) {
    case K::Box:
      return std::make_unique<btBoxShape>(ToBt(Vector3::Max(s.halfExtents, {1e-3f, 1e-3f, 1e-3f})));
    case K::Sphere:
      return std::make_unique<btSphereShape>(std::max(s.radius, 1e-3f));
    case K::Capsule: {
      float r = std::max(s.radius, 1e-3f);
      // Bullet's capsule height leaves out the caps: height 2 with radius 0.3 gives 1.4 between
      // the cap centers. A height under twice the radius gives a sphere.
      float h = std::max(s.height - 2 * r, 0.0f);
      if (s.direction == 0) return std::make_unique<btCapsuleShapeX>(r, h);
      if (s.direction == 2) return std::make_unique<btCapsuleShapeZ>(r, h);
      return std::make_unique<btCapsuleShape>(r, h);
    }
  }
  return nullptr;
}

float MinHalfExtent(const PhysicsBackend::Shape& s) {
  using K = PhysicsBackend::Shape::Kind;
  if (s.kind == K::Box) return std::min({s.halfExtents.x, s.halfExtents.y, s.halfExtents.z});
  return s.radius;
}

bool IsIdentity(const PhysicsBackend::Shape& s) {
  return s.center == Vector3::zero() && s.rotation == Quaternion::identity();
}

class BulletBackend final : public PhysicsBackend {
 public:
  BulletBackend() : dispatcher_(&config_), world_(&dispatcher_, &broadphase_, &solver_, &config_) {
    // Replaces Bullet's group and mask test, so the group and mask given in AddToWorld decide no
    // pairs.
    world_.getPairCache()->setOverlapFilterCallback(&filter_);
    world_.getSolverInfo().m_numIterations = kSolverIterations;
    world_.setGravity(ToBt(gravity_));
    gDeactivationTime = kDeactivationTime;
  }

  // Members are destroyed in reverse order, joints_ and bodies_ before world_, so the world has to
  // let go of them first; its own destructor walks the objects still in it.
  ~BulletBackend() override {
    for (auto& j : joints_)
      if (j) world_.removeConstraint(j.get());
    for (auto& b : bodies_)
      if (b) RemoveFromWorld(*b);
  }

  void SetLayerMatrix(const uint32_t* masks) override { filter_.masks = masks; }

  // Each body carries its own gravity, so changing the world's value alone would alter no fall.
  // Sleeping bodies are woken, or they would hang where they were. gravity_ is kept for ApplyDesc
  // to give to later bodies.
  void SetGravity(const Vector3& g) override {
    gravity_ = g;
    world_.setGravity(ToBt(g));
    for (auto& b : bodies_)
      if (b && b->desc.kind == BodyKind::Dynamic && b->desc.useGravity) {
        b->rb->setGravity(ToBt(g));
        b->rb->activate();
      }
  }

  BodyId CreateBody(const BodyDesc& desc, const std::vector<Shape>& shapes) override {
    auto b = std::make_unique<Body>();
    b->id = static_cast<int>(bodies_.size());
    b->desc = desc;
    b->shapes = shapes;
    BuildShapes(*b, shapes);
    btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, b->solidShape.get());
    b->rb = std::make_unique<btRigidBody>(info);
    b->rb->setUserPointer(b.get());
    PlaceAt(*b, btTransform(ToBt(desc.rotation), ToBt(desc.position)));
    ApplyDesc(*b);
    AddToWorld(*b);
    bodies_.push_back(std::move(b));
    return bodies_.back()->id;
  }

  void UpdateBody(BodyId id, const BodyDesc& desc, const std::vector<Shape>* shapes) override {
    Body* b = Get(id);
    if (!b) return;
    // Only re-add (and so re-filter pairs) when what the filter reads changed; otherwise the
    // body keeps its place in the world, and the simulation its order.
    bool readd = shapes || desc.kind != b->desc.kind || desc.layer != b->desc.layer ||
                 desc.figure != b->desc.figure;
    if (!readd) {
      b->desc = desc;
      ApplyDesc(*b);
      return;
    }
    RemoveFromWorld(*b);
    BodyKind before = b->desc.kind;
    const btTransform pose = PoseOf(*b);
    b->desc = desc;
    if (shapes) b->shapes = *shapes;
    // Only a static body's shape sits baked.
    if (shapes || (before == BodyKind::Static) != (desc.kind == BodyKind::Static)) {
      const bool wasBaked = b->IsBaked();
      BuildShapes(*b, b->shapes);
      b->rb->setCollisionShape(b->solidShape.get());
      if (wasBaked || b->IsBaked())
        PlaceAt(*b, pose);
      else
        b->SyncTriggers();
    }
    if (before != desc.kind) {
      b->rb->setLinearVelocity(btVector3(0, 0, 0));
      b->rb->setAngularVelocity(btVector3(0, 0, 0));
      b->rb->setInterpolationWorldTransform(b->rb->getWorldTransform());
    }
    ApplyDesc(*b);
    AddToWorld(*b);
  }

  void DestroyBody(BodyId id) override {
    Body* b = Get(id);
    if (!b) return;
    // Iterates a copy, since DestroyJoint erases from b->joints. Joints go before the body,
    // because a constraint refers to both of its rigid bodies.
    for (int j : std::vector<int>(b->joints)) DestroyJoint(j);
    RemoveFromWorld(*b);
    bodies_[static_cast<size_t>(id)].reset();
  }

  // Taking a body out and in again makes the broadphase pair it afresh, which is when the filter
  // runs. With layers = 40 (bits 3 and 5) the bodies on layers 3 and 5 are redone.
  void RefilterLayers(uint32_t layers) override {
    for (auto& b : bodies_)
      if (b && (layers & (1u << b->desc.layer))) {
        RemoveFromWorld(*b);
        AddToWorld(*b);
      }
  }

  void SetPose(BodyId id, const Vector3& p, const Quaternion& q) override {
    Body* b = Get(id);
    if (!b) return;
    PlaceAt(*b, btTransform(ToBt(q), ToBt(p)));
    if (b->desc.kind == BodyKind::Static) {
      WakeTouching(*b);
      world_.updateSingleAabb(b->rb.get());
      for (auto& o : b->trigs) world_.updateSingleAabb(o.get());
    } else {
      b->rb->activate();
    }
  }

  void GetPose(BodyId id, Vector3& p, Quaternion& q) const override {
    const Body* b = Get(id);
    if (!b) return;
    const btTransform t = PoseOf(*b);
    p = FromBt(t.getOrigin());
    q = FromBt(t.getRotation());
  }

  // Unlike SetPose, leaves the interpolation transform behind: in the next step Bullet takes the
  // difference over dt as a kinematic body's velocity, so it can push and carry others. 0.1 m in a
  // 0.02 s step is 5 m/s.
  void SetKinematicTarget(BodyId id, const Vector3& p, const Quaternion& q) override {
    Body* b = Get(id);
    if (!b) return;
    btTransform t(ToBt(q), ToBt(p));
    b->rb->setWorldTransform(t);
    b->SyncTriggers();
  }

  Vector3 GetVelocity(BodyId id) const override {
    const Body* b = Get(id);
    return b ? FromBt(b->rb->getLinearVelocity()) : Vector3::zero();
  }
  void SetVelocity(BodyId id, const Vector3& v) override {
    if (Body* b = Dynamic(id)) {
      // setLinearVelocity ignores the linear factor, which the force and impulse calls apply
      // themselves; without the product a locked axis would move.
      b->rb->setLinearVelocity(ToBt(v) * b->rb->getLinearFactor());
      b->rb->activate();
    }
  }
  Vector3 GetAngularVelocity(BodyId id) const override {
    const Body* b = Get(id);
    return b ? FromBt(b->rb->getAngularVelocity()) : Vector3::zero();
  }
  void SetAngularVelocity(BodyId id, const Vector3& w) override {
    if (Body* b = Dynamic(id)) {
      b->rb->setAngularVelocity(ToBt(w) * b->rb->getAngularFactor());
      b->rb->activate();
    }
  }
  void ApplyForce(BodyId id, const Vector3& f) override {
    if (Body* b = Dynamic(id)) {
      b->rb->applyCentralForce(ToBt(f));
      b->rb->activate();
    }
  }
  void ApplyImpulse(BodyId id, const Vector3& j) override {
    if (Body* b = Dynamic(id)) {
      b->rb->applyCentralImpulse(ToBt(j));
      b->rb->activate();
    }
  }
  void ApplyTorque(BodyId id, const Vector3& t) override {
    if (Body* b = Dynamic(id)) {
      b->rb->applyTorque(ToBt(t));
      b->rb->activate();
    }
  }
  void ApplyTorqueImpulse(BodyId id, const Vector3& j) override {
    if (Body* b = Dynamic(id)) {
      b->rb->applyTorqueImpulse(ToBt(j));
      b->rb->activate();
    }
  }
  bool IsSleeping(BodyId id) const override {
    const Body* b = Get(id);
    return b && b->desc.kind == BodyKind::Dynamic &&
           (b->frozen || b->rb->getActivationState() == ISLAND_SLEEPING);
  }
  void WakeUp(BodyId id) override {
    if (Body* b = Dynamic(id)) b->rb->activate(true);
  }
  void Sleep(BodyId id) override {
    if (Body* b = Dynamic(id)) {
      b->rb->setLinearVelocity(btVector3(0, 0, 0));
      b->rb->setAngularVelocity(btVector3(0, 0, 0));
      b->rb->setActivationState(ISLAND_SLEEPING);
    }
  }

  JointId CreateJoint(const JointDesc& d) override {
    Body* a = Get(d.a);
    Body* b = Get(d.b);
    if (!a || !b || a == b) return -1;
    btTransform fa(ToBt(d.rotA), ToBt(d.posA)), fb(ToBt(d.rotB), ToBt(d.posB));
    auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*a->rb, *b->rb, fa, fb, RO_XYZ);
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    auto rad = [](float deg) { return deg * Mathf::Deg2Rad; };
    float s1 = std::min(std::fabs(d.swing1), 85.0f), s2 = std::min(std::fabs(d.swing2), 177.0f);
    float lo = std::min(d.lowTwist, d.highTwist), hi = std::max(d.lowTwist, d.highTwist);
    c->setAngularLowerLimit(btVector3(rad(lo), rad(-s1), rad(-s2)));
    c->setAngularUpperLimit(btVector3(rad(hi), rad(s1), rad(s2)));
    // Stiff linear stops: limbs stay on their sockets under a pile.
    for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, kJointLinearErp, axis);
    // A little friction in every joint axis that turns: a limb swinging like a pendulum under
    // gravity comes to rest, so the figure can sleep; far below what a hit or a fall puts
    // through it. A locked axis (an elbow's or a knee's swing) has nothing to slow: a friction
    // row there would only cost solver time.
    const float range[3] = {hi - lo, 2 * s1, 2 * s2};
    for (int axis = 3; axis < 6; ++axis) {
      if (range[axis - 3] <= 0) continue;
      c->enableMotor(axis, true);
      c->setTargetVelocity(axis, 0);
      c->setMaxMotorForce(axis, kJointFriction);
    }
    if (!a->frozen && !b->frozen) world_.addConstraint(c.get(), true);
    int id = static_cast<int>(joints_.size());
    joints_.push_back(std::move(c));
    jointBodies_.push_back({d.a, d.b});
    a->joints.push_back(id);
    b->joints.push_back(id);
    a->rb->activate();
    b->rb->activate();
    return id;
  }

  // Unknown or already destroyed ids do nothing. Both bodies are woken, since without the joint
  // they may have to fall.
  void DestroyJoint(JointId id) override {
    if (id < 0 || id >= static_cast<int>(joints_.size()) || !joints_[static_cast<size_t>(id)])
      return;
    world_.removeConstraint(joints_[static_cast<size_t>(id)].get());
    joints_[static_cast<size_t>(id)].reset();
    for (int bid : {jointBodies_[static_cast<size_t>(id)].first,
                    jointBodies_[static_cast<size_t>(id)].second})
      if (Body* b = Get(bid)) {
        std::erase(b->joints, id);
        b->rb->activate();
      }
  }

  void Step(float dt) override {
    for (auto& b : bodies_)
      if (b && !b->trigs.empty() && b->desc.kind == BodyKind::Dynamic) b->SyncTriggers();
    world_.stepSimulation(dt, 0, dt);
    for (auto& b : bodies_) {
      if (!b || b->desc.kind != BodyKind::Dynamic || !b->inWorld) continue;
      if (!IsFinite(*b->rb)) {
        Freeze(*b);
        continue;
      }
      if (b->trigs.empty()) continue;
      const bool asleep = b->rb->getActivationState() == ISLAND_SLEEPING;
      if (!asleep) b->SyncTriggers();
      b->SetTriggersAsleep(asleep);
    }
  }

  void TakeNonFinite(std::vector<BodyId>& out) override {
    out.insert(out.end(), nonFinite_.begin(), nonFinite_.end());
    nonFinite_.clear();
  }

  // Reports the contacts Bullet holds, one call per manifold with at most 8 points; the array is
  // reused, so fn must copy what it keeps. A positive distance means close but not yet touching.
  // The shape indices come from the first point.
  void ForEachContact(const ContactFn& fn) const override {
    int n = dispatcher_.getNumManifolds();
    ContactPointInfo pts[8];
    for (int i = 0; i < n; ++i) {
      const btPersistentManifold* m =
          const_cast<btCollisionDispatcher&>(dispatcher_).getInternalManifoldPointer()[i];
      int np = m->getNumContacts();
      if (np == 0) continue;
      const btCollisionObject* o0 = m->getBody0();
      const btCollisionObject* o1 = m->getBody1();
      Body* b0 = BodyOf(o0);
      Body* b1 = BodyOf(o1);
      if (!b0 || !b1) continue;
      int count = std::min(np, 8);
      for (int k = 0; k < count; ++k) {
        const btManifoldPoint& p = m->getContactPoint(k);
        pts[k] = {FromBt(p.getPositionWorldOnA()), FromBt(p.getPositionWorldOnB()),
                  FromBt(p.m_normalWorldOnB), p.getDistance()};
      }
      const btManifoldPoint& first = m->getContactPoint(0);
      fn(b0->id, b0->MapShape(o0, first.m_index0), b1->id, b1->MapShape(o1, first.m_index1), pts,
         count);
    }
  }

  // Needs a dir of unit length for distances to come out in world units: a hit at fraction 0.25 of
  // a 40-unit ray is 10 units away. needsCollision drops whole objects by layer; addSingleResult
  // repeats the test for the child that was hit.
  void Raycast(const Vector3& from, const Vector3& dir, float maxDistance, uint32_t layerMask,
               bool hitTriggers, bool all, std::vector<RayHit>& out) const override {
    struct Callback : btCollisionWorld::RayResultCallback {
      uint32_t mask;
      bool triggers, all;
      float length;
      std::vector<RayHit>* out;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        Body* b = BodyOf(o);
        if (!b || (mask & b->ObjectLayers(o)) == 0) return false;
        return triggers || !b->IsTrigger(o);
      }
      btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        Body* b = BodyOf(r.m_collisionObject);
        // For compounds Bullet puts the child's number in m_triangleIndex; a plain shape comes
        // without shape info and passes -1.
        int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        // Returning the unchanged fraction leaves the ray open, so a child on an unwanted layer
        // hides nothing behind it.
        if ((mask & (1u << b->LayerOf(r.m_collisionObject, child))) == 0)
          return m_closestHitFraction;
        btVector3 nrm = normalInWorld ? r.m_hitNormalLocal
                                      : r.m_collisionObject->getWorldTransform().getBasis() *
                                            r.m_hitNormalLocal;
        RayHit hit;
        hit.body = b->id;
        hit.shape = b->MapShape(r.m_collisionObject, child);
        hit.distance = r.m_hitFraction * length;
        hit.normal = FromBt(nrm.normalized());
        hit.point = from + dir * hit.distance;
        m_collisionObject = r.m_collisionObject;
        // Collecting all hits must not shorten the ray, so the closest fraction stays as it was.
        if (all) {
          out->push_back(hit);
          return m_closestHitFraction;
        }
        // From here Bullet reports nearer hits alone, so a later one may replace the last.
        m_closestHitFraction = r.m_hitFraction;
        if (out->empty())
          out->push_back(hit);
        else
          out->back() = hit;
        return r.m_hitFraction;
      }
      Vector3 from, dir;
    } cb;
    // An infinite distance would make the end point non-finite.
    float length = std::min(maxDistance, 1e6f);
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.all = all;
    cb.length = length;
    cb.out = &out;
    cb.from = from;
    cb.dir = dir;
    size_t before = out.size();
    world_.rayTest(ToBt(from), ToBt(from + dir * length), cb);
    std::sort(out.begin() + static_cast<long>(before), out.end(),
              [](const RayHit& a, const RayHit& b) { return a.distance < b.distance; });
  }

  // Finds shapes touching a sphere by testing a temporary object that never joins the world. A
  // body and shape pair is listed once, though a shape may yield several contact points.
  void OverlapSphere(const Vector3& center, float radius, uint32_t layerMask, bool hitTriggers,
                     std::vector<std::pair<BodyId, int>>& out) const override {
    btSphereShape sphere(std::max(radius, 1e-4f));
    btCollisionObject probe;
    probe.setCollisionShape(&sphere);
    probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), ToBt(center)));
    struct Callback : btCollisionWorld::ContactResultCallback {
      uint32_t mask;
      bool triggers;
      const btCollisionObject* probe;
      std::vector<std::pair<BodyId, int>>* out;
      bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* o = static_cast<btCollisionObject*>(proxy->m_clientObject);
        Body* b = BodyOf(o);
        if (!b || (mask & b->ObjectLayers(o)) == 0) return false;
        return triggers || !b->IsTrigger(o);
      }
      btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int i0,
                               const btCollisionObjectWrapper* w1, int, int i1) override {
        // Points within the contact margin are reported before the surfaces meet; a positive
        // distance is no overlap.
        if (cp.getDistance() > 0) return 0;
        bool firstIsProbe = w0->getCollisionObject() == probe;
        const btCollisionObject* o =
            firstIsProbe ? w1->getCollisionObject() : w0->getCollisionObject();
        int child = firstIsProbe ? i1 : i0;
        Body* b = BodyOf(o);
        if (!b || (mask & (1u << b->LayerOf(o, child))) == 0) return 0;
        std::pair<BodyId, int> key{b->id, b->MapShape(o, child)};
        if (std::find(out->begin(), out->end(), key) == out->end()) out->push_back(key);
        return 0;
      }
    } cb;
    cb.mask = layerMask;
    cb.triggers = hitTriggers;
    cb.probe = &probe;
    cb.out = &out;
    const_cast<btDiscreteDynamicsWorld&>(world_).contactTest(&probe, cb);
  }

 private:
  Body* Get(BodyId id) const {
    if (id < 0 || id >= static_cast<int>(bodies_.size())) return nullptr;
    return bodies_[static_cast<size_t>(id)].get();
  }
  Body* Dynamic(BodyId id) const {
    Body* b = Get(id);
    return b && b->desc.kind == BodyKind::Dynamic ? b : nullptr;
  }

  static btTransform PoseOf(const Body& b) {
    return b.rb ? b.rb->getWorldTransform() * b.baked.inverse() : btTransform::getIdentity();
  }
  static void PlaceAt(Body& b, const btTransform& pose) {
    const btTransform t = pose * b.baked;
    b.rb->setWorldTransform(t);
    b.rb->setInterpolationWorldTransform(t);
    b.SyncTriggers();
  }

  void BuildShapes(Body& b, const std::vector<Shape>& shapes) {
    b.baked = btTransform::getIdentity();
    b.children.clear();
    b.solidIndex.clear();
    b.solidLayer.clear();
    b.solidLayers = 0;
    b.solidShape.reset();
    b.trigs.clear();
    b.trigShapes.clear();
    b.minHalfExtent = 1e9f;
    std::vector<const Shape*> solid;
    for (size_t i = 0; i < shapes.size(); ++i) {
      const Shape& s = shapes[i];
      if (s.trigger) {
        std::vector<const Shape*> one{&s};
        b.trigShapes.push_back(Combine(b, one));
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(b.trigShapes.back().get());
        o->setUserPointer(&b);
        o->setUserIndex(s.layer);
        o->setUserIndex2(static_cast<int>(i));
        b.trigs.push_back(std::move(o));
        continue;
      }
      solid.push_back(&s);
      b.solidIndex.push_back(static_cast<int>(i));
      b.solidLayer.push_back(s.layer);
      b.solidLayers |= 1u << s.layer;
      b.minHalfExtent = std::min(b.minHalfExtent, MinHalfExtent(s));
    }
    if (b.minHalfExtent > 1e8f) b.minHalfExtent = 0.1f;
    if (b.desc.kind == BodyKind::Static && b.trigs.empty() && solid.size() == 1 &&
        !IsIdentity(*solid[0])) {
      b.baked = btTransform(ToBt(solid[0]->rotation), ToBt(solid[0]->center));
      b.solidShape = MakeShape(*solid[0]);
      return;
    }
    b.solidShape = Combine(b, solid);
    if (!b.solidShape) b.solidShape = std::make_unique<btEmptyShape>();
  }

  // One shape as it is when it sits at the body's origin, else a compound of all.
  std::unique_ptr<btCollisionShape> Combine(Body& b, const std::vector<const Shape*>& list) {
    if (list.empty()) return nullptr;
    if (list.size() == 1 && IsIdentity(*list[0])) return MakeShape(*list[0]);
    auto compound = std::make_unique<btCompoundShape>(false, static_cast<int>(list.size()));
    for (const Shape* s : list) {
      b.children.push_back(MakeShape(*s));
      compound->addChildShape(btTransform(ToBt(s->rotation), ToBt(s->center)),
                              b.children.back().get());
    }
    return compound;
  }

  void ApplyDesc(Body& b) {
    btRigidBody& rb = *b.rb;
    const BodyDesc& d = b.desc;
    int flags = rb.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    if (d.kind == BodyKind::Dynamic) {
      float mass = std::max(d.mass, 1e-4f);
      btVector3 inertia(0, 0, 0);
      if (dynamic_cast<btEmptyShape*>(b.solidShape.get()))
        inertia = btVector3(1, 1, 1) * (0.1f * mass);
      else
        b.solidShape->calculateLocalInertia(mass, inertia);
      rb.setMassProps(mass, inertia);
      rb.setCollisionFlags(flags);
      rb.setLinearFactor(ToBt(d.linearFactor));
      rb.setAngularFactor(ToBt(d.angularFactor));
      rb.setGravity(d.useGravity ? ToBt(gravity_) : btVector3(0, 0, 0));
      rb.setDamping(d.linearDamping, d.angularDamping);
      // Forced: a body that was kinematic is marked never to sleep, which plain setting keeps.
      rb.forceActivationState(ACTIVE_TAG);
      rb.setDeactivationTime(0);
      if (d.jointed)
        rb.setSleepingThresholds(kJointedLinearSleep, kJointedAngularSleep);
      else
        rb.setSleepingThresholds(0.8f, 1.0f);
      // Thin, fast limbs would tunnel through thin walls in one step.
      rb.setCcdMotionThreshold(b.minHalfExtent);
      rb.setCcdSweptSphereRadius(b.minHalfExtent * 0.8f);
    } else {
      rb.setMassProps(0, btVector3(0, 0, 0));
      rb.setLinearFactor(btVector3(1, 1, 1));
      rb.setAngularFactor(btVector3(1, 1, 1));
      rb.setGravity(btVector3(0, 0, 0));
      rb.setDamping(0, 0);
      rb.setCcdMotionThreshold(0);
      if (d.kind == BodyKind::Kinematic) {
        rb.setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        rb.setActivationState(DISABLE_DEACTIVATION);
      } else {
        rb.setCollisionFlags(flags | btCollisionObject::CF_STATIC_OBJECT);
        rb.setActivationState(ACTIVE_TAG);
      }
    }
    rb.updateInertiaTensor();
    // A static body's triggers sleep: they move only through SetPose, which updates their
    // bounds itself.
    for (auto& t : b.trigs) {
      int tf = btCollisionObject::CF_NO_CONTACT_RESPONSE |
               (d.kind == BodyKind::Static ? btCollisionObject::CF_STATIC_OBJECT
                                           : btCollisionObject::CF_KINEMATIC_OBJECT);
      t->setCollisionFlags(tf);
      t->forceActivationState(d.kind == BodyKind::Static ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
    }
    b.triggersAsleep = false;
  }

  static bool IsFinite(const btVector3& v) {
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
  }
  static bool IsFinite(const btRigidBody& rb) {
    const btTransform& t = rb.getWorldTransform();
    const btMatrix3x3& m = t.getBasis();
    return IsFinite(t.getOrigin()) && IsFinite(m[0]) && IsFinite(m[1]) && IsFinite(m[2]) &&
           IsFinite(rb.getLinearVelocity()) && IsFinite(rb.getAngularVelocity());
  }

  // Out of the world with its joints, so the fault spreads no further; the caller puts it
  // back where it last was finite.
  void Freeze(Body& b) {
    RemoveFromWorld(b);
    // The constraints leave the world but stay in joints_ and b.joints, so their ids still work in
    // DestroyJoint.
    for (int j : b.joints) world_.removeConstraint(joints_[static_cast<size_t>(j)].get());
    b.rb->setLinearVelocity(btVector3(0, 0, 0));
    b.rb->setAngularVelocity(btVector3(0, 0, 0));
    b.rb->clearForces();
    b.frozen = true;
    nonFinite_.push_back(b.id);
  }

  void AddToWorld(Body& b) {
    // Frozen bodies are turned away here, so UpdateBody and RefilterLayers cannot bring one back.
    if (b.inWorld || b.frozen) return;
    world_.addRigidBody(b.rb.get(), 1, -1);
    for (auto& t : b.trigs) world_.addCollisionObject(t.get(), 1, -1);
    b.inWorld = true;
  }
  // Bodies resting on one that goes away or jumps would sleep on in mid-air: what overlaps it
  // wakes. (The broadphase pairs, not the manifolds: predictive contacts outlive removed bodies
  // until the next step.)
  void WakeTouching(const Body& b) {
    btBroadphaseProxy* own = b.rb->getBroadphaseHandle();
    if (!own) return;
    btBroadphasePairArray& pairs = world_.getPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
      btBroadphaseProxy* other = pairs[i].m_pProxy0 == own   ? pairs[i].m_pProxy1
                                 : pairs[i].m_pProxy1 == own ? pairs[i].m_pProxy0
                                                             : nullptr;
      if (!other) continue;
      // Also those only about to sleep: on their own they would fall asleep at once.
      auto* o = static_cast<btCollisionObject*>(other->m_clientObject);
      if (!o->isStaticOrKinematicObject()) o->activate(true);
    }
  }

  void RemoveFromWorld(Body& b) {
    if (!b.inWorld) return;
    // Has to come before the removal, which deletes the pairs it reads.
    WakeTouching(b);
    world_.removeRigidBody(b.rb.get());
    for (auto& t : b.trigs) world_.removeCollisionObject(t.get());
    b.inWorld = false;
  }

  Vector3 gravity_{0, -9.81f, 0};
  btDefaultCollisionConfiguration config_;
  btCollisionDispatcher dispatcher_;
  btDbvtBroadphase broadphase_;
  VectorRowSolver solver_;
  // Built from the four Bullet members above, so it must stay declared after them.
  btDiscreteDynamicsWorld world_;
  PairFilter filter_;
  std::vector<std::unique_ptr<Body>> bodies_;
  std::vector<std::unique_ptr<btGeneric6DofSpring2Constraint>> joints_;
  std::vector<std::pair<int, int>> jointBodies_;
  std::vector<BodyId> nonFinite_;
};

}  // namespace

std::unique_ptr<PhysicsBackend> CreateBulletBackend() { return std::make_unique<BulletBackend>(); }

}  // namespace ragshot::rt
