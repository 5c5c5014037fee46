/*
 * Fixture that plays one rule level at a time in a full environment scene and gives tests the
 * means to act on it. SetUp points the application at the source assets and registers data and
 * prefabs; Play then registers the level file and a scene holding it, loads that scene and runs a
 * frame. Play must come before level(), Figures, Named and Fire, which work on the loaded level.
 * TearDown resets shared static state for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "content/data/DataAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/ExecutorPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/PropPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "content/scenes/EnvironmentScene.h"
#include "game/character/BulletCharacter.h"
#include "game/character/Caring.h"
#include "game/character/Enemy.h"
#include "game/character/MainCharacterHealth.h"
#include "game/core/TimeManager.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/CoinsData.h"
#include "game/level/LevelWorld.h"
#include "game/main/GameData.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelContainer.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/core/Application.h"
#include "runtime/core/Log.h"
#include "runtime/core/SourceAssets.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/time/Time.h"
#include "support/TestWorld.h"

namespace ragshot::test {

using character::Enemy;
using main::level::LevelsManager;

// The test environment's levels, each played in a real environment scene built from the shipped
// assets: the level file is the scene's only level.
struct RulesEnvironment : ::testing::Test {
  // Members are built in this order and destroyed in reverse, so statics outlives the world.
  test::LevelWorld::Statics statics;
  test::TestWorld w;
  // Read when the fixture is built, before SetUp changes the path, so that TearDown can put it
  // back.
  std::string previousAssets = rt::Application::assetsPath();

  void SetUp() override {
    rt::Application::SetAssetsPath(RAGSHOT_SOURCE_ASSETS);
    data::AssetDatabase::Clear();
    TimeManager::SetTimeScale(1);
    content::RegisterDataAssets();
    content::RegisterBasicPrefabs();
    content::RegisterEnemyPrefabs();
    content::RegisterPathPrefabs();
    content::RegisterPlayerPrefabs();
    content::RegisterShotPrefabs();
    content::RegisterPropPrefabs();
    content::RegisterExecutorPrefabs();
    content::RegisterBombPrefabs();
    content::RegisterBossPrefabs();
    content::RegisterDestroyPrefabs();
  }
  void TearDown() override {
    TimeManager::SetTimeScale(1);
    data::AssetDatabase::Clear();
    rt::Application::SetAssetsPath(previousAssets);
  }

  // Loads assets/levels/rules/<nn>.json and runs its first frame (the level starts).
  void Play(const std::string& nn) {
    const std::string display = "assets/levels/rules/" + nn + ".json";
    const std::string path = std::string(RAGSHOT_SOURCE_ASSETS) + "/levels/rules/" + nn + ".json";
    const std::string name = "level:rules/" + nn;
    // The loader runs when the prefab is instantiated, after Play has moved on, so it captures the
    // strings by value.
    rt::Prefabs::Register(name, [path, display](rt::Transform* parent) {
      return content::LevelFile::Load(path, display).Instantiate(parent);
    });
    auto env = std::make_shared<main::level::LevelContainer>();
    env->sceneName = "Env_rules";
    env->groupName = "rules";
    env->levelsFolder = "rules";
    env->totalLevels = 1;
    w.runtime->RegisterScene("Env_rules", [env, name](rt::Scene& scene) {
      content::BuildEnvironmentScene(scene, env, {name});
    });
    w.runtime->LoadSceneNow("Env_rules");
    w.Step();
    // ASSERT returns from the function without a value, which is why Play must stay void.
    ASSERT_TRUE(LevelsManager::isLevelLoaded) << display;
    ASSERT_TRUE(GameManager::isStarted()) << display;
    // An error logged during the load or the first frame fails the test, and EXPECT lets every
    // such line be reported.
    for (const auto& [severity, line] : w.log)
      EXPECT_NE(severity, rt::LogLevel::Error) << display << ": " << line;
  }

  main::level::Level* level() const { return LevelsManager::gameLevel.level.get(); }
  // True picks the enemies, false the hostages; the dead are left out. The list is a snapshot, so
  // tests ask again after a shot, and element 0 is then the next one standing.
  std::vector<Enemy*> Figures(bool hostile) const {
    std::vector<Enemy*> out;
    for (Enemy* e : level()->GetComponentsInChildren<Enemy>(true))
      if (e->badGuy() == hostile && !e->isDead()) out.push_back(e);
    return out;
  }
  // Compares just the start of the name; the first match wins and null means there is none.
  Enemy* Named(const std::string& prefix) const {
    for (Enemy* e : level()->GetComponentsInChildren<Enemy>(true))
      if (e->gameObject()->name().rfind(prefix, 0) == 0) return e;
    return nullptr;
  }

  // A fired human leaving the player's gun for `target`, as the player fires it; returns once it
  // has struck something (or two seconds passed).
  BulletCharacter* Fire(const rt::Vector3& target) {
    rt::GameObject* go = rt::Instantiate(rt::Prefab("BulletCharacter"));
    auto* shot = go->GetComponent<BulletCharacter>();
    shot->Initialize(level()->player->position() + rt::Vector3{0, 0, 0.8f}, "");
    w.Step();
    shot->SetTarget(target);
    shot->Shoot();
    // 120 steps are the two seconds. A shot that hits nothing is returned all the same, not yet a
    // ragdoll.
    w.StepUntil([&] { return shot->IsRagdoll(); }, 120);
    return shot;
  }
  static rt::Vector3 Chest(const Enemy* e) {
    // The aim point is 1.2 above the figure's origin: a figure at (2, 0, 12) is aimed at (2, 1.2,
    // 12).
    return e->transform()->position() + rt::Vector3{0, 1.2f, 0};
  }
};

}  // namespace ragshot::test
