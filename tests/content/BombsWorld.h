/*
 * Sets up the process-wide state that bomb and boss tests rely on and puts it back afterwards. The
 * constructor points the assets path at the source assets, refills the asset database, registers
 * prefabs and resets time scale and counters; the destructor restores the path, clears the
 * database and resets the time scale. Tests then build objects with Make and Slab and step them
 * through w.
 */
#pragma once

#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "game/core/TimeManager.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/SenserInfo.h"
#include "game/level/LevelWorld.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/LevelsManager.h"
#include "game/metagame/GameStatistics.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Application.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/physics/BoxCollider.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/services/VibrationSdk.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// A headless world over the shipped assets with the bomb, boss and breakable templates, fresh
// mission counters and the sound and vibration switches on.
struct BombsWorld {
  // Declared before w, so it is constructed first and destroyed after the world is gone.
  LevelWorld::Statics statics;
  TestWorld w;
  // Read by the initializer, before the constructor body replaces the path.
  std::string previousAssets = rt::Application::assetsPath();
  std::shared_ptr<metagame::GameStatistics> stats =
      std::make_shared<metagame::GameStatistics>(0, 8);

  BombsWorld() {
    rt::Application::SetAssetsPath(RAGSHOT_SOURCE_ASSETS);
    // Clearing must come before the registrations and Put calls, or it would drop them.
    data::AssetDatabase::Clear();
    content::RegisterDataAssets();
    // The database shares this object with the test, which can read the counters through stats.
    data::AssetDatabase::Put(content::assets::kGameStatistics, stats);
    auto vibration = std::make_shared<engine::SenserInfo>(1);
    vibration->SetEnable(true);
    data::AssetDatabase::Put(content::assets::kVibrationInfo, vibration);
    content::RegisterShotPrefabs();
    content::RegisterBombPrefabs();
    content::RegisterBossPrefabs();
    content::RegisterDestroyPrefabs();
    rt::services::VibrationSdk::Clear();
    TimeManager::SetTimeScale(1);
    main::level::LevelsManager::gameLevel = {};
    EnemyCounter::Initialize(3);
  }
  ~BombsWorld() {
    // A burst or a miss leaves time slowed, which would otherwise carry over into the next test.
    TimeManager::SetTimeScale(1);
    data::AssetDatabase::Clear();
    rt::Application::SetAssetsPath(previousAssets);
  }

  template <class T>
  static T* Make(const std::string& prefab, const rt::Vector3& at) {
    rt::GameObject* go = rt::Instantiate(rt::Prefab(prefab));
    go->transform()->SetPosition(at);
    // The component may sit on a child of the object that was moved, as the boss's does, so its
    // own transform need not be the one placed at `at`.
    T* c = go->GetComponentInChildren<T>(true);
    return c;
  }

  // A static box on `layer` whose top is at `top`.
  static rt::GameObject* Slab(const rt::Vector3& centre, const rt::Vector3& size, int layer) {
    rt::GameObject* go = rt::GameObject::Create("Slab");
    go->SetLayer(layer);
    // The position is the middle of the box: a height of 6 at y = 5 spans y = 2 to 8.
    go->transform()->SetPosition(centre);
    go->AddComponent<rt::BoxCollider>()->SetSize(size);
    return go;
  }
};

}  // namespace ragshot::test
