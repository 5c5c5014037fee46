// One shot on a three-enemy scene, headless: the CPU time of each frame from the release of the
// fired human to its impact on the middle enemy, and of the two seconds after it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "../tests/support/TestWorld.h"
#include "content/data/DataAssets.h"
#include "content/prefabs/Humanoid.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/BulletCharacter.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/core/TimeManager.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/animation/Animator.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

using Clock = std::chrono::steady_clock;

// Stands an enemy on the ground at `feet`: the root is raised by kSoleDepth so that the soles, not
// the root, are at that point. It is turned half round because the shot comes from z = 0 towards
// it.
character::Enemy* MakeEnemy(const rt::Vector3& feet) {
  content::HumanoidOptions options;
  options.role = content::HumanoidRole::Enemy;
  content::Humanoid h = content::BuildHumanoid(nullptr, "Enemy", options);
  h.root->transform()->SetPosition(feet + rt::Vector3{0, content::Humanoid::kSoleDepth, 0});
  h.root->transform()->SetRotation(rt::Quaternion::Euler(0, 180, 0));
  auto* enemy = h.root->AddComponent<character::Enemy>();
  h.FillCharacter(*enemy);
  enemy->_animator = h.animator;
  // The hit volume hangs from the hips bone, so it follows the animated body instead of the root.
  // EnemyInteraction sits on the same object as the trigger and holds the link back to the enemy.
  rt::GameObject* part = rt::GameObject::Create("Part", h.Bone("Hips"));
  part->SetLayer(6);
  auto* trigger = part->AddComponent<rt::CapsuleCollider>();
  trigger->SetIsTrigger(true);
  trigger->SetRadius(0.35f);
  trigger->SetHeight(1.9f);
  trigger->SetCenter({0, -0.05f, 0});
  auto* interaction = part->AddComponent<EnemyInteraction>();
  interaction->_enemy = enemy;
  interaction->_bodyPart = "Body";
  return enemy;
}

// Samples pile up over all iterations of a run, so the mean and maximum are per frame, not per
// shot.
struct FrameTimes {
  std::vector<double> us;
  void Add(Clock::time_point a, Clock::time_point b) {
    us.push_back(std::chrono::duration<double, std::micro>(b - a).count());
  }
};

void Report(benchmark::State& state, const FrameTimes& t) {
  double sum = 0, worst = 0;
  for (double v : t.us) {
    sum += v;
    worst = std::max(worst, v);
  }
  // Average number of measured frames in one shot: 1800 samples over 20 iterations give 90.
  state.counters["frames"] =
      static_cast<double>(t.us.size()) / static_cast<double>(state.iterations());
  // A run without samples reports 0 rather than dividing zero by zero.
  state.counters["frame_mean_us"] = t.us.empty() ? 0 : sum / static_cast<double>(t.us.size());
  state.counters["frame_max_us"] = worst;
}

// `after`: seconds of frames measured after the impact instead of the flight.
// `realTime`: the aftermath at time scale 1 rather than in the impact's slow motion.
void RunShot(benchmark::State& state, double after, bool realTime = false) {
  content::RegisterDataAssets();
  content::RegisterShotPrefabs();
  FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    {
      // The inner block ends the world's life while the timer is still paused, so tearing it down
      // is not timed.
      test::TestWorld w;
      // The time scale and the level are static and outlive the world; without a reset an
      // iteration would start with what the last shot left.
      TimeManager::SetTimeScale(1);
      main::level::LevelsManager::gameLevel = {};
      rt::GameObject* ground = rt::GameObject::Create("Ground");
      ground->SetLayer(8);
      ground->transform()->SetPosition({0, -0.5f, 0});
      ground->AddComponent<rt::BoxCollider>()->SetSize({80, 1, 80});
      for (float x : {-3.0f, 0.0f, 3.0f}) MakeEnemy({x, 0, 25});
      EnemyCounter::Initialize(3);
      rt::GameObject* go = rt::Instantiate(rt::Prefab("BulletCharacter"));
      auto* b = go->GetComponent<BulletCharacter>();
      b->Initialize({0, 1.6f, 0}, content::poses::kFlySuperman);
      w.StepSeconds(0.5);
      b->SetTarget({0, 1.0f, 25});
      b->OnShootTarget();
      state.ResumeTiming();
      b->Shoot();
      int guard = 0;
      // isRagdoll turning true marks the impact. The guard ends the loop after 2999 steps if that
      // never happens.
      while (!b->isRagdoll && ++guard < 3000) {
        auto t0 = Clock::now();
        w.Step();
        auto t1 = Clock::now();
        // With `after` above 0 the flight still runs and counts in the benchmark's own time, but
        // adds no samples to the frame counters.
        if (after <= 0) times.Add(t0, t1);
      }
      if (realTime) TimeManager::SetTimeScale(1);
      // 60 steps for each second asked for: `after` = 2 gives 120 steps and 0 gives none, whatever
      // the time scale.
      for (int f = 0; f < static_cast<int>(after * 60); ++f) {
        auto t0 = Clock::now();
        w.Step();
        times.Add(t0, Clock::now());
      }
      state.PauseTiming();
      TimeManager::SetTimeScale(1);
    }
    state.ResumeTiming();
  }
  Report(state, times);
}

void BM_ShotReleaseToImpact(benchmark::State& state) { RunShot(state, 0); }
void BM_ShotTwoSecondsAfterImpact(benchmark::State& state) { RunShot(state, 2); }
void BM_ShotTwoSecondsAfterImpactFullSpeed(benchmark::State& state) { RunShot(state, 2, true); }

BENCHMARK(BM_ShotReleaseToImpact)->Unit(benchmark::kMillisecond)->Iterations(20);
// 10 shots of 120 steps put 1200 samples behind the mean and the maximum.
BENCHMARK(BM_ShotTwoSecondsAfterImpact)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ShotTwoSecondsAfterImpactFullSpeed)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace ragshot
