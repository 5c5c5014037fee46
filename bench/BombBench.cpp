// The heaviest bomb level as shipped (assets/levels/city/10.json: eleven enemies on the roof,
// one beside the drums), in a real environment scene: four capsules of four passengers fired
// into it 1.5 s apart, then six seconds of them lying there. Headless CPU time of every frame.
// Arg 1: after each shot the older bombs put their settled passengers to rest, as the player
// does (and once more 3 s after the last, as a fifth shot would); arg 0: they never do.
// bombs:0 is the level alone, for comparison. Time runs at scale 1 throughout: the bursts' slow
// motion would hide the physics cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DecorPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/ExecutorPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/PropPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/Bomb.h"
#include "game/character/Enemy.h"
#include "game/core/TimeManager.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

constexpr int kBombs = 4;
constexpr int kShotGapFrames = 90;
constexpr int kAfterFrames = 6 * 60;

void BM_BombLevelFourBombs(benchmark::State& state) {
  const bool walk = state.range(0) != 0;
  const int bombs = static_cast<int>(state.range(1));
  bench::SourceAssets assets;
  const std::string path = std::string(RAGSHOT_SOURCE_ASSETS) + "/levels/city/10.json";
  std::vector<double> us;
  double worst = 0, settledSum = 0, awake = 0;
  int settledFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      bench::BenchLevel run("level:bench/bombs", [&path] {
        content::RegisterBasicPrefabs();
        content::RegisterDecorPrefabs();
        content::RegisterEnemyPrefabs();
        content::RegisterPathPrefabs();
        content::RegisterPlayerPrefabs();
        content::RegisterShotPrefabs();
        content::RegisterBombPrefabs();
        content::RegisterBossPrefabs();
        content::RegisterDestroyPrefabs();
        content::RegisterPropPrefabs();  // the level's button drops crates
        content::RegisterExecutorPrefabs();
        rt::Prefabs::Register("level:bench/bombs", [path](rt::Transform* parent) {
          return content::LevelFile::Load(path, "assets/levels/city/10.json").Instantiate(parent);
        });
      });
      std::vector<Bomb*> fired;
      state.ResumeTiming();

      auto timed = [&](bool settled) {
        TimeManager::SetTimeScale(1);
        const double v = run.TimedStep();
        us.push_back(v);
        worst = std::max(worst, v);
        if (settled) {
          settledSum += v;
          ++settledFrames;
        }
      };
      auto restOlder = [&] {
        for (size_t i = 0; walk && i + 1 < fired.size(); ++i)
          if (!fired[i]->IsPhysicsDisabled()) fired[i]->DisablePhysics();
      };
      for (int b = 0; b < bombs; ++b) {
        rt::GameObject* go = rt::Instantiate(rt::Prefab("BombCapsule"));
        auto* bomb = go->GetComponent<Bomb>();
        bomb->Initialize(run.gun, "");
        timed(false);
        // Each at another enemy of the crowd, chest high.
        character::Enemy* target = run.enemies[static_cast<size_t>(b * 3) % run.enemies.size()];
        bomb->SetTarget(target->transform()->position() + rt::Vector3{0, 1.2f, 0});
        bomb->Shoot();
        fired.push_back(bomb);
        restOlder();
        for (int f = 0; f < kShotGapFrames; ++f) timed(false);
      }
      for (int f = 0; f < kAfterFrames; ++f) {
        if (f == 3 * 60) {
          fired.push_back(nullptr);  // as a fifth shot would: every real bomb is older
          for (size_t i = 0; walk && i + 1 < fired.size(); ++i)
            if (!fired[i]->IsPhysicsDisabled()) fired[i]->DisablePhysics();
          fired.pop_back();
        }
        timed(f >= kAfterFrames - 2 * 60);
      }
      state.PauseTiming();
      for (Bomb* bomb : fired) awake += static_cast<double>(bomb->passengersAwake());
    }
    state.ResumeTiming();
  }
  const double runs = bench::ReportFrames(state, us);
  state.counters["frame_max_us"] = worst;
  state.counters["last2s_mean_us"] = settledFrames ? settledSum / settledFrames : 0;
  state.counters["passengers_awake"] = awake / runs;
}

BENCHMARK(BM_BombLevelFourBombs)
    ->ArgNames({"walk", "bombs"})
    ->Args({0, 0})
    ->Args({0, kBombs})
    ->Args({1, kBombs})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace ragshot
