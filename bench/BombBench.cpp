// The heaviest bomb level as shipped (assets/levels/city/10.json: eleven enemies on the roof,
// one beside the drums), in a real environment scene: four capsules of four passengers fired
// into it 1.5 s apart, then six seconds of them lying there. Headless CPU time of every frame.
// Arg 1: after each shot the older bombs put their settled passengers to rest, as the player
// does (and once more 3 s after the last, as a fifth shot would); arg 0: they never do.
// bombs:0 is the level alone, for comparison. Time runs at scale 1 throughout: the bursts' slow
// motion would hide the physics cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/TestWorld.h"
#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DecorPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/character/Bomb.h"
#include "game/character/Enemy.h"
#include "game/core/TimeManager.h"
#include "game/data/AssetDatabase.h"
#include "game/input/ControllerInputs.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelContainer.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Application.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

using Clock = std::chrono::steady_clock;
using main::level::LevelsManager;

constexpr int kBombs = 4;
constexpr int kShotGapFrames = 90;
constexpr int kAfterFrames = 6 * 60;

void ResetStatics() {
  EnemyCounter::Initialize(0);
  LevelsManager::gameLevel = {};
  LevelsManager::isLevelLoaded = false;
  input::ControllerInputs::s_EnableInputs = false;
  TimeManager::SetTimeScale(1);
}

void BM_BombLevelFourBombs(benchmark::State& state) {
  const bool walk = state.range(0) != 0;
  const int bombs = static_cast<int>(state.range(1));
  const std::string previousAssets = rt::Application::assetsPath();
  rt::Application::SetAssetsPath(RAGSHOT_SOURCE_ASSETS);
  const std::string path = std::string(RAGSHOT_SOURCE_ASSETS) + "/levels/city/10.json";
  std::vector<double> us;
  double worst = 0, settledSum = 0, awake = 0;
  int settledFrames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      ResetStatics();
      test::TestWorld w;
      data::AssetDatabase::Clear();
      content::RegisterDataAssets();
      content::RegisterBasicPrefabs();
      content::RegisterDecorPrefabs();
      content::RegisterEnemyPrefabs();
      content::RegisterPathPrefabs();
      content::RegisterPlayerPrefabs();
      content::RegisterShotPrefabs();
      content::RegisterBombPrefabs();
      content::RegisterBossPrefabs();
      content::RegisterDestroyPrefabs();
      rt::Prefabs::Register("level:bench/bombs", [path](rt::Transform* parent) {
        return content::LevelFile::Load(path, "assets/levels/city/10.json").Instantiate(parent);
      });
      auto env = std::make_shared<main::level::LevelContainer>();
      env->sceneName = "Env_bench";
      env->levelsFolder = "bench";
      env->totalLevels = 1;
      w.runtime->RegisterScene("Env_bench", [env](rt::Scene& scene) {
        content::BuildEnvironmentScene(scene, env, {"level:bench/bombs"});
      });
      w.runtime->LoadSceneNow("Env_bench");
      w.Step();
      main::level::Level* level = LevelsManager::gameLevel.level.get();
      std::vector<character::Enemy*> enemies =
          level->GetComponentsInChildren<character::Enemy>(true);
      const rt::Vector3 gun = level->player->position() + rt::Vector3{0, 0, 0.8f};
      std::vector<Bomb*> fired;
      state.ResumeTiming();

      auto timed = [&](bool settled) {
        TimeManager::SetTimeScale(1);
        auto t0 = Clock::now();
        w.Step();
        const double v = std::chrono::duration<double, std::micro>(Clock::now() - t0).count();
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
        bomb->Initialize(gun, "");
        timed(false);
        // Each at another enemy of the crowd, chest high.
        character::Enemy* target = enemies[static_cast<size_t>(b * 3) % enemies.size()];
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
      ResetStatics();
    }
    state.ResumeTiming();
  }
  double sum = 0;
  for (double v : us) sum += v;
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(us.size()) / runs;
  state.counters["frame_mean_us"] = us.empty() ? 0 : sum / static_cast<double>(us.size());
  state.counters["frame_max_us"] = worst;
  state.counters["last2s_mean_us"] = settledFrames ? settledSum / settledFrames : 0;
  state.counters["passengers_awake"] = awake / runs;
  data::AssetDatabase::Clear();
  rt::Application::SetAssetsPath(previousAssets);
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
