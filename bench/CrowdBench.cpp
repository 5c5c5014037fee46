// The crowded case: a level of ten enemies in a real environment scene, six fired humans shot
// into it one after the other and left lying on screen (under the player's delete threshold).
// Headless CPU time of every frame from the first release to five seconds after the last impact.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "BenchLevel.h"
#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/character/BulletCharacter.h"
#include "game/character/Enemy.h"
#include "game/core/TimeManager.h"
#include "game/data/AssetDatabase.h"
#include "game/main/level/EnemyCounter.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
namespace {

// Target selection further down counts on ten enemies in rows of five, the back row starting at
// index 5; changing this number means changing the pick there as well.
constexpr int kEnemies = 10;
constexpr int kShots = 6;
constexpr double kAfterSeconds = 5;

// Ten enemies in two rows ahead of the player, within its aim.
std::string CrowdLevel() {
  std::ostringstream t;
  t << R"({"settings": {"verticalAngle": 30, "horizontalAngle": 20, "forceCoeffEnemy": 1,
      "forceCoeffEnmvironment": 1, "camerasNames": ["Bullet"]}, "objects": [
      {"id": "player", "prefab": "Player", "position": [0, 1.3, 0]},
      {"id": "ground", "prefab": "Ground", "position": [0, -0.5, 12],
       "overrides": {"size": [24, 1, 40]}})";
  // Five to a row, 3 apart, the second row 4 behind the first. Integer division picks the row:
  // enemy 7 gives 7 % 5 = 2 and 7 / 5 = 1, so it stands at x = 2 * 3 - 6 = 0, z = 11 + 4 = 15.
  // Each object starts with a comma because the ground is already in the array.
  for (int i = 0; i < kEnemies; ++i)
    t << R"(, {"id": "enemy)" << i << R"(", "prefab": "Enemy", "position": [)"
      << (i % 5) * 3.0f - 6.0f << ", 0, " << 11 + (i / 5) * 4.0f
      << R"(], "rotation": [0, 180, 0]})";
  t << R"(], "level": {"mainCharacter": "player", "player": "player", "playerHealth": "player"}})";
  return t.str();
}

void BM_CrowdSixShotsOnTenEnemies(benchmark::State& state) {
  bench::SourceAssets assets;
  data::AssetDatabase::Clear();
  content::RegisterDataAssets();
  content::RegisterBasicPrefabs();
  content::RegisterEnemyPrefabs();
  content::RegisterPathPrefabs();
  content::RegisterPlayerPrefabs();
  content::RegisterShotPrefabs();
  const content::LevelFile file = content::LevelFile::Parse(CrowdLevel(), "crowd.json");
  rt::Prefabs::Register("level:bench/crowd",
                        [file](rt::Transform* parent) { return file.Instantiate(parent); });

  std::vector<double> us;
  double worstShots = 0, worstAfter = 0, standing = 0;
  for (auto _ : state) {
    state.PauseTiming();
    {
      bench::BenchLevel run("level:bench/crowd");
      state.ResumeTiming();

      auto timed = [&](double& worst) {
        const double v = run.TimedStep();
        us.push_back(v);
        worst = std::max(worst, v);
      };
      for (int s = 0; s < kShots; ++s) {
        rt::GameObject* go = rt::Instantiate(rt::Prefab("BulletCharacter"));
        auto* shot = go->GetComponent<BulletCharacter>();
        shot->Initialize(run.gun, "");
        timed(worstShots);
        // Front row first, then the back row: every shot lands on someone.
        character::Enemy* target = run.enemies[static_cast<size_t>(s < 5 ? s : 5 + s % 5)];
        shot->SetTarget(target->transform()->position() + rt::Vector3{0, 1.2f, 0});
        shot->OnShootTarget();
        shot->Shoot();
        for (int guard = 0; !shot->IsRagdoll() && guard < 600; ++guard) timed(worstShots);
        // The flight's slow motion ends with the impact, as the camera would end it.
        TimeManager::SetTimeScale(1);
      }
      for (int f = 0; f < static_cast<int>(kAfterSeconds * 60); ++f) timed(worstAfter);
      state.PauseTiming();
      standing += EnemyCounter::enemyAlive();
    }
    state.ResumeTiming();
  }
  const double runs = bench::ReportFrames(state, us);
  state.counters["frame_max_us"] = std::max(worstShots, worstAfter);
  state.counters["shots_max_us"] = worstShots;
  state.counters["after_max_us"] = worstAfter;
  state.counters["enemies_standing"] = standing / runs;
}

BENCHMARK(BM_CrowdSixShotsOnTenEnemies)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace ragshot
