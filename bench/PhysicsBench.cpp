// Physics step cost through the engine's physics components and through the physics library
// driven directly with the same bodies and joints (with its solver as shipped, and with the
// engine's, which does the same rows in vector registers); ray casts; trigger events.
// The piles also count awake body-steps (awake dynamic bodies after each step, summed), so the
// cost per awake body-step tells the layer's own cost apart from a pile that sleeps later.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include "../tests/support/RagdollFixture.h"
#include "../tests/support/TestWorld.h"
#include "runtime/drivers/bullet/BulletSolverRows.h"
#include "runtime/physics/Physics.h"
#include "runtime/physics/PhysicsSystem.h"

namespace ragshot {
namespace {

constexpr float kStep = 0.02f;
const int kSteps = getenv("PHYS_STEPS") ? atoi(getenv("PHYS_STEPS")) : 500;  // 10 simulated seconds
// Shifted starts of each pile (fewer under callgrind). When a pile falls asleep moves with the
// rounding of a single start by a second or more, so a few starts leave the 10 s figures to
// chance; twenty even most of that out.
const int kStarts = getenv("PHYS_STARTS") ? std::max(1, atoi(getenv("PHYS_STARTS"))) : 20;

// The thread's own CPU time: a busy machine stretches nothing.
double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Each repetition starts the pile a centimetre further along x: a pile is chaotic, so when it
// falls asleep is read as the median of several starts.
rt::Vector3 RagdollSpot(int i, float jitter = 0) {
  int side = 8;
  return {(i % side) * 1.3f - 4.5f + jitter, 1.5f + (i / (side * side)) * 1.0f,
          ((i / side) % side) * 1.3f - 4.5f};
}
rt::Vector3 BoxSpot(int i) { return {(i % 5) * 2.4f - 5.0f, 0.25f, (i / 5) * 2.6f - 4.0f}; }

struct StepStats {
  double mean = 0, p99 = 0, sleepAt = -1, first2s = 0;
  double awakeBodySteps = 0, nsPerAwakeBodyStep = 0;
};

StepStats Summarise(std::vector<double>& ms, double sleepAt, double awakeBodySteps) {
  StepStats s;
  double total = 0;
  for (double v : ms) total += v;
  s.mean = total / static_cast<double>(ms.size());
  s.awakeBodySteps = awakeBodySteps;
  s.nsPerAwakeBodyStep = awakeBodySteps > 0 ? total * 1e6 / awakeBodySteps : 0;
  // The first 2 s: most bodies falling and awake in every run, so the runs compare like for
  // like (later the chaotic piles settle at different moments).
  for (size_t i = 0; i < 100 && i < ms.size(); ++i) s.first2s += ms[i] / 100.0;
  std::sort(ms.begin(), ms.end());
  s.p99 = ms[static_cast<size_t>(0.99 * static_cast<double>(ms.size() - 1))];
  s.sleepAt = sleepAt;
  return s;
}

// Medians over the repetitions; a run that never fell asleep counts as the latest.
void Report(benchmark::State& state, std::vector<StepStats> runs) {
  auto median = [&](auto field) {
    std::vector<double> v;
    for (const StepStats& r : runs) v.push_back(field(r));
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["ms_per_step"] = median([](const StepStats& r) { return r.mean; });
  state.counters["p99_ms"] = median([](const StepStats& r) { return r.p99; });
  state.counters["first2s_ms"] = median([](const StepStats& r) { return r.first2s; });
  const double asleep = median([](const StepStats& r) { return r.sleepAt < 0 ? 1e9 : r.sleepAt; });
  state.counters["asleep_s"] = asleep > 1e8 ? -1 : asleep;
  state.counters["awake_body_steps"] = median([](const StepStats& r) { return r.awakeBodySteps; });
  state.counters["ns_per_awake_body_step"] =
      median([](const StepStats& r) { return r.nsPerAwakeBodyStep; });
}

// ---- through the engine -------------------------------------------------------------------

StepStats RunOurs(int ragdolls, float jitter) {
  test::TestWorld w;
  rt::Log::SetConsole(false);
  auto* ground = rt::GameObject::Create("Ground");
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<rt::BoxCollider>()->SetSize({60, 1, 60});
  std::vector<rt::Rigidbody*> dynamic;
  for (int i = 0; i < 20; ++i) {
    auto* box = rt::GameObject::Create("Box");
    box->transform()->SetPosition(BoxSpot(i));
    box->AddComponent<rt::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    dynamic.push_back(box->AddComponent<rt::Rigidbody>());
    dynamic.back()->SetMass(2);
  }
  std::vector<test::Ragdoll> list;
  for (int i = 0; i < ragdolls; ++i) {
    list.push_back(test::Ragdoll::Build(RagdollSpot(i, jitter)));
    dynamic.insert(dynamic.end(), list.back().bodies.begin(), list.back().bodies.end());
  }
  rt::PhysicsSystem& sys = rt::PhysicsSystem::Get();
  sys.Flush();
  std::vector<double> ms;
  double sleepAt = -1, awake = 0;
  for (int s = 0; s < kSteps; ++s) {
    const double t0 = ThreadCpuMs();
    sys.FixedStep(kStep);
    ms.push_back(ThreadCpuMs() - t0);
    for (const rt::Rigidbody* rb : dynamic) awake += rb->IsSleeping() ? 0 : 1;
    if (sleepAt < 0 && std::all_of(list.begin(), list.end(),
                                   [](const test::Ragdoll& r) { return r.AllSleeping(); }))
      sleepAt = (s + 1) * kStep;
  }
  return Summarise(ms, sleepAt, awake);
}

// ---- the library driven directly ----------------------------------------------------------

btVector3 Bt(const rt::Vector3& v) { return {v.x, v.y, v.z}; }
btQuaternion Bt(const rt::Quaternion& q) { return {q.x, q.y, q.z, q.w}; }

// The library's solver as shipped, or the engine's (the same solver with vector rows).
template <class Solver>
struct RawWorld {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  Solver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btRigidBody>> bodies;
  std::vector<std::unique_ptr<btTypedConstraint>> joints;
  std::vector<std::vector<btRigidBody*>> ragdolls;

  RawWorld() {
    // The engine's deactivation time (a process-wide setting of the library).
    gDeactivationTime = 0.8f;
    world.getSolverInfo().m_numIterations = 20;
    world.setGravity(btVector3(0, -9.81f, 0));
  }
  ~RawWorld() {
    // Everything must leave the world while it still exists, because the vectors free their
    // contents before the world's own destructor runs. Joints go first, since they refer to the
    // bodies.
    for (auto& j : joints) world.removeConstraint(j.get());
    for (auto& b : bodies) world.removeRigidBody(b.get());
  }

  // Takes ownership and hands back a plain pointer, which stays valid when the vector grows
  // because the shape itself is not moved.
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
    shapes.push_back(std::move(s));
    return shapes.back().get();
  }

  // Mass 0 gives a static body, which needs no inertia and gets no sleeping or sweep settings.
  // minHalf is the shape's smallest half extent.
  btRigidBody* Add(btCollisionShape* shape, float mass, const btVector3& pos, bool jointed,
                   float minHalf) {
    btVector3 inertia(0, 0, 0);
    if (mass > 0) shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    auto rb = std::make_unique<btRigidBody>(info);
    // Without a motion state the body starts at the origin, so its position is set here. The
    // interpolation transform is set as well, or it would still describe the origin.
    rb->setWorldTransform(btTransform(btQuaternion::getIdentity(), pos));
    rb->setInterpolationWorldTransform(rb->getWorldTransform());
    if (mass > 0) {
      if (jointed) rb->setSleepingThresholds(1.6f, 2.5f);
      // A body that moves further than its smallest half extent in one step is swept with a
      // sphere, so it can't pass through thin things. For the 0.5 boxes that is 0.25 per 0.02 s
      // step, or 12.5 m/s, with a sphere of radius 0.2.
      rb->setCcdMotionThreshold(minHalf);
      rb->setCcdSweptSphereRadius(minHalf * 0.8f);
    }
    world.addRigidBody(rb.get());
    bodies.push_back(std::move(rb));
    return bodies.back().get();
  }

  void AddRagdoll(const rt::Vector3& hips) {
    const auto& bones = test::RagdollBones();
    std::vector<btRigidBody*> rbs;
    for (size_t i = 0; i < bones.size(); ++i) {
      const test::RagdollBone& b = bones[i];
      std::unique_ptr<btCollisionShape> s;
      float minHalf = 0;
      switch (b.shape) {
        case test::RagdollBone::Shape::Box:
          s = std::make_unique<btBoxShape>(Bt(b.size * 0.5f));
          minHalf = std::min({b.size.x, b.size.y, b.size.z}) * 0.5f;
          break;
        case test::RagdollBone::Shape::Sphere:
          s = std::make_unique<btSphereShape>(b.radius);
          minHalf = b.radius;
          break;
        case test::RagdollBone::Shape::Capsule:
          if (b.direction == 0)
            s = std::make_unique<btCapsuleShapeX>(b.radius, b.height - 2 * b.radius);
          else
            s = std::make_unique<btCapsuleShape>(b.radius, b.height - 2 * b.radius);
          minHalf = b.radius;
          break;
      }
      btCollisionShape* shape = Keep(std::move(s));
      if (!(b.center == rt::Vector3::zero())) {
        auto compound = std::make_unique<btCompoundShape>(false, 1);
        compound->addChildShape(btTransform(btQuaternion::getIdentity(), Bt(b.center)), shape);
        shape = Keep(std::move(compound));
      }
      rbs.push_back(Add(shape, b.mass, Bt(hips + test::RagdollRestOffset(static_cast<int>(i))),
                        true, minHalf));
    }
    for (size_t i = 1; i < bones.size(); ++i) {
      const test::RagdollBone& b = bones[i];
      // Same frames as the engine builds: x twist axis, y swing axis, at the child's origin.
      rt::Vector3 x = b.axis.normalized();
      rt::Vector3 y = (b.swingAxis - x * rt::Vector3::Dot(x, b.swingAxis)).normalized();
      rt::Quaternion frame = rt::Quaternion::LookRotation(rt::Vector3::Cross(x, y), y);
      btTransform fa(Bt(frame), btVector3(0, 0, 0));
      btTransform fb(Bt(frame), Bt(b.localPos));
      auto c = std::make_unique<btGeneric6DofSpring2Constraint>(
          *rbs[i], *rbs[static_cast<size_t>(b.parent)], fa, fb, RO_XYZ);
      c->setLinearLowerLimit(btVector3(0, 0, 0));
      c->setLinearUpperLimit(btVector3(0, 0, 0));
      float d = rt::Mathf::Deg2Rad;
      c->setAngularLowerLimit(btVector3(b.lowTwist * d, -b.swing1 * d, -b.swing2 * d));
      c->setAngularUpperLimit(btVector3(b.highTwist * d, b.swing1 * d, b.swing2 * d));
      for (int axis = 0; axis < 3; ++axis) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, axis);
      // The same joint friction as the engine's, which puts none on a locked axis.
      const float range[3] = {b.highTwist - b.lowTwist, 2 * b.swing1, 2 * b.swing2};
      for (int axis = 3; axis < 6; ++axis) {
        if (range[axis - 3] <= 0) continue;
        c->enableMotor(axis, true);
        c->setTargetVelocity(axis, 0);
        c->setMaxMotorForce(axis, 0.3f);
      }
      world.addConstraint(c.get(), true);
      joints.push_back(std::move(c));
    }
    ragdolls.push_back(rbs);
  }
};

template <class Solver>
StepStats RunRaw(int ragdolls, float jitter) {
  RawWorld<Solver> w;
  w.Add(w.Keep(std::make_unique<btBoxShape>(btVector3(30, 0.5f, 30))), 0, btVector3(0, -0.5f, 0),
        false, 0);
  for (int i = 0; i < 20; ++i)
    w.Add(w.Keep(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f))), 2, Bt(BoxSpot(i)),
          false, 0.25f);
  for (int i = 0; i < ragdolls; ++i) w.AddRagdoll(RagdollSpot(i, jitter));
  std::vector<double> ms;
  double sleepAt = -1, awake = 0;
  for (int s = 0; s < kSteps; ++s) {
    const double t0 = ThreadCpuMs();
    w.world.stepSimulation(kStep, 0, kStep);
    ms.push_back(ThreadCpuMs() - t0);
    for (auto& rb : w.bodies)
      awake += rb->getInvMass() > 0 && rb->getActivationState() != ISLAND_SLEEPING ? 1 : 0;
    bool asleep = true;
    for (auto& r : w.ragdolls)
      for (btRigidBody* rb : r) asleep = asleep && rb->getActivationState() == ISLAND_SLEEPING;
    if (sleepAt < 0 && asleep) sleepAt = (s + 1) * kStep;
  }
  return Summarise(ms, sleepAt, awake);
}

template <class Run>
void RunPiles(benchmark::State& state, Run run) {
  std::vector<StepStats> runs;
  for (auto _ : state)
    runs.push_back(run(static_cast<int>(state.range(0)), 0.01f * static_cast<float>(runs.size())));
  Report(state, runs);
}
void BM_RagdollStepOurs(benchmark::State& state) { RunPiles(state, RunOurs); }
void BM_RagdollStepRawBullet(benchmark::State& state) {
  RunPiles(state, RunRaw<btSequentialImpulseConstraintSolver>);
}
void BM_RagdollStepRawBulletEngineSolver(benchmark::State& state) {
  RunPiles(state, RunRaw<rt::VectorRowSolver>);
}
BENCHMARK(BM_RagdollStepOurs)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollStepRawBullet)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RagdollStepRawBulletEngineSolver)
    ->Arg(1)
    ->Arg(16)
    ->Arg(64)
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

// Rays with a layer mask into a scene of 64 ragdolls (layer 6) and 20 boxes (layer 8).
void BM_RaycastLayerMask(benchmark::State& state) {
  test::TestWorld w;
  rt::Log::SetConsole(false);
  auto* ground = rt::GameObject::Create("Ground");
  ground->SetLayer(8);
  ground->transform()->SetPosition({0, -0.5f, 0});
  ground->AddComponent<rt::BoxCollider>()->SetSize({60, 1, 60});
  for (int i = 0; i < 20; ++i) {
    auto* box = rt::GameObject::Create("Box");
    box->SetLayer(8);
    box->transform()->SetPosition(BoxSpot(i));
    box->AddComponent<rt::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
  }
  for (int i = 0; i < 64; ++i) test::Ragdoll::Build(RagdollSpot(i), "Ragdoll", 6);
  // One step before the first ray, so physics has taken in the new objects; the ragdolls have
  // hardly moved from their starting spots.
  rt::PhysicsSystem::Get().FixedStep(kStep);
  int i = 0, hits = 0;
  for (auto _ : state) {
    rt::RaycastHit hit;
    // x and z run from -5 to just under 5. Since 97 and 89 share no factor, a pair of values comes
    // back only after 97 * 89 = 8633 rays.
    float x = static_cast<float>(i % 97) / 97.0f * 10 - 5;
    float z = static_cast<float>(i % 89) / 89.0f * 10 - 5;
    // Straight down from y = 10. The mask has only bit 6 set, so ground and boxes on layer 8 can't
    // count as hits.
    hits += rt::Physics::Raycast({x, 10, z}, {0, -1, 0}, hit, 250, 1u << 6) ? 1 : 0;
    ++i;
  }
  state.counters["hit_ratio"] = static_cast<double>(hits) / std::max(i, 1);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastLayerMask)->Unit(benchmark::kMicrosecond);

// Sits on zones and movers alike, so both sides of an overlap have a handler, and each handler
// does next to no work of its own.
struct Counter : rt::Component {
  int n = 0;
  void OnTriggerEnter(rt::Collider*) override { ++n; }
  void OnTriggerStay(rt::Collider*) override { ++n; }
  void OnTriggerExit(rt::Collider*) override { ++n; }
};

// 50 trigger volumes with 50 kinematic bodies moving through them; with triggers off the same
// scene has no pairs, so the difference is the cost of the overlaps and their events.
void BM_TriggerEvents(benchmark::State& state) {
  bool triggers = state.range(0) != 0;
  test::TestWorld w;
  rt::Log::SetConsole(false);
  std::vector<rt::Transform*> movers;
  for (int i = 0; i < 50; ++i) {
    auto* zone = rt::GameObject::Create("Zone");
    zone->transform()->SetPosition({(i % 10) * 3.0f, 0, (i / 10) * 3.0f});
    auto* c = zone->AddComponent<rt::BoxCollider>();
    c->SetSize({1.5f, 1.5f, 1.5f});
    c->SetIsTrigger(true);
    // Switches only the zone's collider. The movers exist and are moved in both variants, so that
    // cost cancels out when the two are compared.
    c->SetEnabled(triggers);
    zone->AddComponent<Counter>();
    auto* mover = rt::GameObject::Create("Mover");
    mover->AddComponent<rt::SphereCollider>()->SetRadius(0.3f);
    mover->AddComponent<rt::Rigidbody>()->SetIsKinematic(true);
    mover->AddComponent<Counter>();
    movers.push_back(mover->transform());
  }
  rt::PhysicsSystem& sys = rt::PhysicsSystem::Get();
  int step = 0;
  for (auto _ : state) {
    for (size_t i = 0; i < movers.size(); ++i) {
      // Each mover swings 1.5 to either side of its own zone's centre, one radian out of step with
      // the next. Zone and sphere overlap within 0.75 + 0.3 = 1.05 of the centre, so a mover
      // enters and leaves during each swing, which takes about 126 steps. At its furthest it
      // reaches 1.8, short of the next zone's edge at 2.25.
      float phase = static_cast<float>(step) * 0.05f + static_cast<float>(i);
      movers[i]->SetPosition({(i % 10) * 3.0f + std::sin(phase) * 1.5f, 0, (i / 10) * 3.0f});
    }
    sys.FixedStep(kStep);
    ++step;
  }
}
BENCHMARK(BM_TriggerEvents)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ragshot
