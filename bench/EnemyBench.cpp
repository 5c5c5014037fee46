// Headless frames of a level's enemies: N standing figures (ground checks, body-part triggers
// touching each other and the ground, animators), and the same figures all knocked down at once
// and falling onto each other (the falling-body rule in every pair that meets).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "../tests/support/TestWorld.h"
#include "content/data/DataAssets.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "game/character/Enemy.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

struct Crowd {
  test::TestWorld w;
  std::vector<character::Enemy*> enemies;

  explicit Crowd(int n) {
    main::level::LevelsManager::gameLevel = {};
    content::RegisterDataAssets();
    content::RegisterBasicPrefabs();
    content::RegisterEnemyPrefabs();
    EnemyCounter::Initialize(n);
    rt::GameObject* ground = rt::Instantiate(rt::Prefab("Ground"));
    ground->transform()->SetPosition({0, -0.5f, 10});
    ground->transform()->SetLocalScale({1, 1, 1});
    ground->GetComponent<rt::BoxCollider>()->SetSize({40, 1, 40});
    // Rows of four, shoulders close enough that neighbours' parts touch.
    for (int i = 0; i < n; ++i) {
      rt::GameObject* go = rt::Instantiate(rt::Prefab(i % 2 ? "EnemyAgent" : "EnemySuit"));
      go->transform()->SetPosition(
          {static_cast<float>(i % 4) * 0.7f - 1, 0, 5 + static_cast<float>(i / 4) * 0.8f});
      enemies.push_back(go->GetComponent<character::Enemy>());
    }
    w.Step(30);
  }
};

void BM_StandingEnemies(benchmark::State& state) {
  Crowd crowd(static_cast<int>(state.range(0)));
  for (auto _ : state) crowd.w.Step();
  state.SetLabel("one frame");
}
BENCHMARK(BM_StandingEnemies)->Arg(8)->Arg(24)->Unit(benchmark::kMicrosecond);

void BM_FallingCrowd(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto crowd = std::make_unique<Crowd>(static_cast<int>(state.range(0)));
    for (character::Enemy* e : crowd->enemies) e->MakeAttack({0, 0, 4});
    state.ResumeTiming();
    crowd->w.Step(120);  // two seconds of falling and settling
    state.PauseTiming();
    crowd.reset();
    state.ResumeTiming();
  }
  state.SetLabel("120 frames");
}
BENCHMARK(BM_FallingCrowd)->Arg(8)->Arg(24)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace ragshot
