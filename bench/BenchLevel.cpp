/*
 * Builds one headless level per benchmark run, times its frames and turns the times into counters.
 * The benchmarks keep a SourceAssets alive around their BenchLevels, so the asset path holds for
 * every run.
 */
#include "BenchLevel.h"

#include <chrono>
#include <memory>

#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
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

namespace ragshot::bench {

using main::level::LevelsManager;

namespace {
// Statics outlive a world, so they are reset before it is built and again on destruction;
// otherwise a run would inherit the last one's level, enemy count and time scale.
void ResetStatics() {
  EnemyCounter::Initialize(0);
  LevelsManager::gameLevel = {};
  LevelsManager::isLevelLoaded = false;
  input::ControllerInputs::s_EnableInputs = false;
  TimeManager::SetTimeScale(1);
}
}  // namespace

SourceAssets::SourceAssets() : previous_(rt::Application::assetsPath()) {
  rt::Application::SetAssetsPath(RAGSHOT_SOURCE_ASSETS);
}

SourceAssets::~SourceAssets() {
  data::AssetDatabase::Clear();
  rt::Application::SetAssetsPath(previous_);
}

BenchLevel::BenchLevel(const std::string& levelTemplate, const std::function<void()>& setup) {
  ResetStatics();
  world_ = std::make_unique<test::TestWorld>();
  // Shared assets hold the progress: each run starts on a fresh first level.
  data::AssetDatabase::Clear();
  content::RegisterDataAssets();
  // Must come before the scene loads, since the template named by levelTemplate may be registered
  // here.
  if (setup) setup();
  auto env = std::make_shared<main::level::LevelContainer>();
  env->sceneName = "Env_bench";
  env->levelsFolder = "bench";
  env->totalLevels = 1;
  world_->runtime->RegisterScene("Env_bench", [env, levelTemplate](rt::Scene& scene) {
    content::BuildEnvironmentScene(scene, env, {levelTemplate});
  });
  world_->runtime->LoadSceneNow("Env_bench");
  world_->Step();
  // ResetStatics emptied gameLevel, so this level comes from the scene just loaded. The pointers
  // kept here are borrowed and must not be used after this object is gone.
  level = LevelsManager::gameLevel.level.get();
  enemies = level->GetComponentsInChildren<character::Enemy>(true);
  gun = level->player->position() + rt::Vector3{0, 0, 0.8f};
}

// The body runs before world_ is destroyed, so the statics are emptied while the world still
// exists.
BenchLevel::~BenchLevel() { ResetStatics(); }

double BenchLevel::TimedStep() {
  auto t0 = std::chrono::steady_clock::now();
  world_->Step();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

double ReportFrames(benchmark::State& state, const std::vector<double>& frameUs) {
  double sum = 0;
  for (double v : frameUs) sum += v;
  // Call after the timing loop, when iterations() is the number of finished runs: 3 runs of 724
  // frames give 2172 times, reported as 724 frames.
  const double runs = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frameUs.size()) / runs;
  state.counters["frame_mean_us"] = frameUs.empty() ? 0 : sum / static_cast<double>(frameUs.size());
  return runs;
}

}  // namespace ragshot::bench
