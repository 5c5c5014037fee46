// Level costs: reading and building one level file, and reloading a whole environment scene
// between levels (the scene is replaced and the next level built from its file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/data/AssetDatabase.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"

namespace {

namespace rt = ragshot::rt;
namespace content = ragshot::content;

// A level of `objects` objects: ground, a grid of enemies, hostages, blocks and props.
std::string HundredObjectLevel(int objects) {
  std::ostringstream text;
  text << R"({"settings": {"verticalAngle": 20, "horizontalAngle": 30,
      "forceCoeffEnemy": 1, "forceCoeffEnmvironment": 1}, "objects": [
      {"id": "ground", "prefab": "Ground", "overrides": {"size": [40, 1, 80]}},
      {"id": "pivot", "prefab": "Block"})";
  const char* kinds[] = {"Enemy", "Block", "Prop", "Hostage"};
  // Ground and pivot are already written, so counting from 2 gives exactly `objects` objects for
  // any count of at least 2. Object 99 shows the pattern: 99 % 4 = 3 makes it a Hostage, x = 9 * 2
  // - 10 = 8, z = 5 + 9 * 2 = 23, turned by 693 % 360 = 333 degrees.
  for (int i = 2; i < objects; ++i) {
    const std::string kind = kinds[i % 4];
    text << R"(, {"id": "o)" << i << R"(", "prefab": ")" << kind << R"(", "position": [)"
         << (i % 10) * 2 - 10 << ", 0, " << 5 + i / 10 * 2 << R"(], "rotation": [0, )"
         << i * 7 % 360 << ", 0]";
    if (kind == "Prop") text << R"(, "overrides": {"size": [1, 1, 1], "mass": 3})";
    // One object in ten (9, 19, 29 and so on) hangs under the pivot, so the load also has parent
    // links to resolve. The pivot comes before all of them in the file.
    if (i % 10 == 9) text << R"(, "parent": "pivot")";
    text << "}";
  }
  // The level has no Player object; the pivot block fills that reference.
  text << R"(], "level": {"player": "pivot"}})";
  return text.str();
}

// A headless engine over a private data directory and assets folder holding one environment
// with two 100-object levels.
struct LevelBenchWorld {
  std::string root;
  std::unique_ptr<rt::Runtime> runtime;
  int logId = 0;

  LevelBenchWorld() {
    // The process id in the name keeps benchmark processes running at the same time out of each
    // other's files.
    root = (std::filesystem::temp_directory_path() /
            ("ragshot-bench-level-" + std::to_string(::getpid())))
               .string();
    std::filesystem::remove_all(root);
    // These names tie the pieces together: "Bench" is the scene the reload benchmark asks for, and
    // "bench" is the folder under assets/levels that receives the two level files below.
    Write("assets/data/GameSettings.json",
          R"({"m_EnvironmentContainer": [{"environments": [{"sceneName": "Bench",
              "groupName": "bench", "levelsFolder": "bench"}]}],
              "claimSettings": {"every": 3}, "_controlSensetivity": 1})");
    Write("assets/data/GameData.json", R"({"_id": 0})");
    Write("assets/data/LevelsData.json",
          R"({"_id": 0, "_gameSettings": "GameSettings", "_gameData": "GameData"})");
    Write("assets/data/LevelsManager.json", R"({"_ADSVariant3": {"adsEverySeconds": []}})");
    Write("assets/levels/bench/01.json", HundredObjectLevel(100));
    Write("assets/levels/bench/02.json", HundredObjectLevel(100));
    std::filesystem::create_directories(root + "/data");
    // Paths and the headless flag are set before the runtime is created and before any asset or
    // scene is registered, so nothing is looked up in another folder.
    rt::Application::SetPersistentDataPath(root + "/data");
    rt::Application::SetAssetsPath(root + "/assets");
    rt::Application::SetHeadless(true);
    // Keep the per-level debug lines out of the figures.
    logId = rt::Log::AddListener([](rt::LogLevel, const std::string&) {});
    runtime = std::make_unique<rt::Runtime>(std::make_unique<rt::SimulatedClock>());
    ragshot::data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    content::RegisterBasicPrefabs();
    content::RegisterEnemyPrefabs();
    content::RegisterEnvironmentScenes();
  }
  ~LevelBenchWorld() {
    // The runtime goes first, while the assets its scenes may use are still registered, and the
    // files go last. The error code overload keeps a failed removal from throwing out of the
    // destructor.
    runtime.reset();
    ragshot::data::AssetDatabase::Clear();
    rt::Log::RemoveListener(logId);
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  void Write(const std::string& relative, const std::string& text) const {
    auto path = std::filesystem::path(root) / relative;
    // An ofstream creates the file but not its folders.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << text;
  }
};

// Times reading, parsing and building together. The world is declared first, so it outlives
// everything the loop makes.
void BM_LevelLoad100Objects(benchmark::State& state) {
  LevelBenchWorld world;
  std::string path = world.root + "/assets/levels/bench/01.json";
  rt::GameObject* holder = rt::GameObject::Create("Levels");
  for (auto _ : state) {
    content::LevelFile file = content::LevelFile::Load(path, "assets/levels/bench/01.json");
    rt::GameObject* level = file.Instantiate(holder->transform());
    benchmark::DoNotOptimize(level);
    // The built level is removed off the clock on every pass; otherwise levels would pile up under
    // the holder and later passes would run in an ever larger scene.
    state.PauseTiming();
    world.runtime->DestroyNow(level);
    world.runtime->Frame();  // lets the engine drop what was destroyed
    state.ResumeTiming();
  }
  state.SetLabel("parse + instantiate");
}
BENCHMARK(BM_LevelLoad100Objects)->Unit(benchmark::kMillisecond);

// The same load without Instantiate, so the difference from the benchmark above is roughly the
// cost of building the objects.
void BM_LevelParseOnly100Objects(benchmark::State& state) {
  LevelBenchWorld world;
  std::string path = world.root + "/assets/levels/bench/01.json";
  for (auto _ : state) {
    content::LevelFile file = content::LevelFile::Load(path, "assets/levels/bench/01.json");
    benchmark::DoNotOptimize(file);
  }
}
BENCHMARK(BM_LevelParseOnly100Objects)->Unit(benchmark::kMillisecond);

void BM_SceneReloadBetweenLevels(benchmark::State& state) {
  LevelBenchWorld world;
  // One load and frame before the loop, so that even the first timed pass replaces a scene that is
  // already there.
  world.runtime->LoadSceneNow("Bench");
  world.runtime->Frame();
  for (auto _ : state) {
    // The end screen's reload: the old scene goes, the new one builds its level on load.
    world.runtime->LoadSceneNow("Bench");
    world.runtime->Frame();
  }
  // Without a level the loop would have timed an almost empty scene, so the result is marked as an
  // error instead of being reported as a fast reload.
  if (!ragshot::main::level::LevelsManager::isLevelLoaded) state.SkipWithError("no level loaded");
  state.SetLabel("unload + build + first frame");
}
BENCHMARK(BM_SceneReloadBetweenLevels)->Unit(benchmark::kMillisecond);

}  // namespace
