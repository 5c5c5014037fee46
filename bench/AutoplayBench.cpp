// The game's own simulation CPU, played as the headless game plays it: the bot plays each
// shipped level once (seed 1, or the BENCH_SEED environment variable) through the real input
// path, and the CPU time of every frame is read from the thread's clock, so a busy machine
// stretches nothing. Per level: the mean and p95 simulation CPU per frame and the autoplay speed
// (simulated time over CPU time); then ten levels of the progression from a fresh save, as
// `ragshot --headless --autoplay 10` plays them. Run it on one core: scripts/bench. Any change
// to the physics sends the bot's games down other paths, which moves one level's figures by
// about 10 % by chance: compare a change over a few seeds.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "../tests/support/TestWorld.h"
#include "app/Autoplay.h"
#include "app/Bot.h"
#include "content/Content.h"
#include "content/data/DataAssets.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/apps/AppsIntegration.h"
#include "game/data/AssetDatabase.h"
#include "game/main/level/GameSettings.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Json.h"
#include "runtime/core/Log.h"
#include "runtime/input/Input.h"
#include "runtime/render/RenderSystem.h"
#include "runtime/time/Time.h"

namespace ragshot {
namespace {

namespace fs = std::filesystem;

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

struct Level {
  std::string folder;
  int index = 0;
  std::string name;  // folder_nn
};

// The level folders the game's environments play, and their files in order.
std::vector<Level> ShippedLevels() {
  std::vector<Level> out;
  std::ifstream in(fs::path(rt::Application::assetsPath()) / "data" / "GameSettings.json");
  std::stringstream text;
  text << in.rdbuf();
  auto json = rt::Json::TryParse(text.str());
  if (!json || !json->find("m_EnvironmentContainer")) return out;
  std::vector<std::string> folders;
  for (const rt::Json& variant : json->find("m_EnvironmentContainer")->asArray())
    if (const rt::Json* envs = variant.find("environments"); envs && envs->isArray())
      for (const rt::Json& env : envs->asArray())
        if (const rt::Json* f = env.find("levelsFolder"); f && f->isString())
          if (std::find(folders.begin(), folders.end(), f->asString()) == folders.end())
            folders.push_back(f->asString());
  for (const std::string& folder : folders) {
    std::vector<std::string> files;
    std::error_code ec;
    for (auto& e :
         fs::directory_iterator(fs::path(rt::Application::assetsPath()) / "levels" / folder, ec))
      if (e.is_regular_file() && e.path().extension() == ".json")
        files.push_back(e.path().stem().string());
    std::sort(files.begin(), files.end());
    for (size_t i = 0; i < files.size(); ++i)
      out.push_back({folder, static_cast<int>(i), folder + "_" + files[i]});
  }
  return out;
}

uint64_t Seed() {
  const char* text = std::getenv("BENCH_SEED");
  if (!text || !*text) return 1;
  char* end = nullptr;
  const unsigned long long seed = std::strtoull(text, &end, 10);
  return *end == '\0' && seed > 0 ? seed : 1;
}

struct Run {
  std::vector<double> frameMs;
  double simulated = 0;  // seconds of game (real, simulated-clock) time
  int won = 0, ended = 0;
};

// The headless game as the app builds it, the bot playing `levels` levels (one chosen level
// when `level` is given).
Run Play(const Level* level, int levels) {
  test::TestWorld w(Seed());
  rt::Log::SetConsole(false);
  rt::Input::SetScreenSize(540, 960);
  w.runtime->AddSystem(std::make_unique<rt::RenderSystem>(nullptr), rt::SystemOrder::kRender);
  data::AssetDatabase::Clear();
  content::EnvironmentSceneHooks::Clear();
  content::RegisterAll();
  Run run;
  if (level) {
    auto settings = data::AssetDatabase::Get<GameSettings>(content::assets::kGameSettings);
    std::string error;
    if (app::ApplyLevelOption(level->folder + ":" + std::to_string(level->index), *settings,
                              error) != 0)
      return run;
  }
  app::Bot::Options options;
  options.seed = Seed();
  options.levels = levels;
  auto* bot = w.runtime->AddSystem(
      std::make_unique<app::Bot>(*w.runtime, w.input, options, [](const std::string&) {}),
      app::Bot::kOrder);
  w.runtime->LoadSceneNow(content::CurrentEnvironmentScene());
  const double start = rt::Time::realtimeSinceStartup();
  for (int n = 0; n < 60 * 60 * 20 && !w.runtime->quitRequested(); ++n) {
    const double t0 = ThreadCpuMs();
    w.runtime->Frame();
    run.frameMs.push_back(ThreadCpuMs() - t0);
  }
  run.simulated = rt::Time::realtimeSinceStartup() - start;
  run.won = bot->won();
  run.ended = bot->levelsEnded();
  apps::AppsIntegration::Shutdown();
  content::EnvironmentSceneHooks::Clear();
  data::AssetDatabase::Clear();
  return run;
}

void Report(benchmark::State& state, Run& run) {
  if (run.frameMs.empty()) {
    state.SkipWithError("the level did not start");
    return;
  }
  double sum = 0;
  for (double v : run.frameMs) sum += v;
  std::vector<double> sorted = run.frameMs;
  std::sort(sorted.begin(), sorted.end());
  state.counters["sim_ms_mean"] = sum / static_cast<double>(run.frameMs.size());
  state.counters["sim_ms_p95"] = sorted[sorted.size() * 95 / 100];
  state.counters["speed_x"] = run.simulated / (sum / 1e3);
  state.counters["won"] = run.won;
  state.counters["ended"] = run.ended;
  state.counters["frames"] = static_cast<double>(run.frameMs.size());
}

void BM_AutoplayLevel(benchmark::State& state, Level level) {
  Run run;
  for (auto _ : state) run = Play(&level, 1);
  Report(state, run);
}

void BM_AutoplayTenLevels(benchmark::State& state) {
  Run run;
  for (auto _ : state) run = Play(nullptr, 10);
  Report(state, run);
}

const bool registered = [] {
  for (const Level& level : ShippedLevels())
    benchmark::RegisterBenchmark(("BM_AutoplayLevel/" + level.name).c_str(), BM_AutoplayLevel,
                                 level)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_AutoplayTenLevels", BM_AutoplayTenLevels)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
}  // namespace ragshot
