/*
 * Builds what the level tests run on: saved progress over made-up environments, and a small scene
 * with a game manager, a level manager and levels put together from a recipe. Progress can be used
 * alone by tests that need no scene. LevelWorld registers a scene builder and level templates with
 * the runtime; Load runs the builder, which wires the managers to the shared progress, and the
 * templates are built from the recipe when they are instantiated. A test therefore sets recipe,
 * ads and progress before it calls Load. Much of the level state is static, so it is reset on the
 * way in and on the way out.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/apps/ADSManager.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyInteraction.h"
#include "game/engine/LevelStatues.h"
#include "game/input/ControllerInputs.h"
#include "game/main/GameData.h"
#include "game/main/level/EnemyCounter.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/Level.h"
#include "game/main/level/LevelContainer.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/physics/CapsuleCollider.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Prefabs.h"
#include "runtime/services/EventMetricsSdk.h"
#include "support/TestWorld.h"

namespace ragshot::test {

// Level progress over environments of the given level counts, in a fresh data directory.
struct Progress {
  std::shared_ptr<GameSettings> settings;
  std::shared_ptr<main::GameData> gameData;
  std::shared_ptr<main::level::LevelsData> levelsData;

  // One environment is made for each entry: {3, 2} gives group0 with three levels and group1 with
  // two. Building another Progress with the same id in the same data directory reads back what the
  // first one saved.
  explicit Progress(std::vector<int> levelCounts, int id = 0) {
    settings = std::make_shared<GameSettings>();
    GameSettings::EnvironmentContainer ec;
    for (size_t i = 0; i < levelCounts.size(); ++i) {
      auto c = std::make_shared<main::level::LevelContainer>();
      c->sceneName = "Env" + std::to_string(i);
      c->groupName = "group" + std::to_string(i);
      c->totalLevels = levelCounts[i];
      ec.environments.push_back(c);
    }
    settings->m_EnvironmentContainer.push_back(ec);
    // Has to follow the push above, because the total is taken from the environments in the
    // container: {3, 2} gives 5.
    settings->totalLevels = settings->ComputeTotalLevels();
    gameData = std::make_shared<main::GameData>(id);
    // Takes the settings and the game data made above, so it comes last; both data objects use the
    // same save id.
    levelsData = std::make_shared<main::level::LevelsData>(id, settings, gameData);
  }
};

// What one level template holds.
struct LevelRecipe {
  // Hostiles are created before hostages, so they take the first child places and the lowest x
  // positions.
  int hostiles = 1;
  int hostages = 0;
  main::level::Settings settings;
};

// A headless world with an environment scene made by hand: game manager, level manager and a
// level template built from a recipe. The process-wide level statics are reset first.
struct LevelWorld {
  // Resets the process-wide level state when made and when dropped.
  struct Statics {
    Statics() { ResetStatics(); }
    ~Statics() { ResetStatics(); }
  };
  // Members are built in this order and destroyed in reverse, so the data directory exists before
  // progress reads from it and outlasts it.
  TestWorld w;
  Progress progress;
  // BuildLevel reads this each time a level is instantiated, so a change affects levels built
  // later and not the one already standing.
  LevelRecipe recipe;
  main::level::ADSShow ads;
  // Both manager pointers are null until the scene is first built, and each load points them at
  // new objects.
  GameManager* gameManager = nullptr;
  main::level::LevelsManager* levelsManager = nullptr;

  // The templates and the scene builder registered here capture this, so the object must stay
  // where it was made. Sixteen templates are registered, so an environment used here should hold
  // no more than 16 levels.
  explicit LevelWorld(std::vector<int> levelCounts = {3}) : progress(std::move(levelCounts)) {
    ResetStatics();
    // One template per level index, all built from the current recipe.
    for (int i = 0; i < 16; ++i)
      rt::Prefabs::Register(TemplateName(i),
                            [this](rt::Transform* parent) { return BuildLevel(parent); });
    w.runtime->RegisterScene("LevelScene", [this](rt::Scene&) { BuildScene(); });
  }
  ~LevelWorld() {
    // The templates point at this world: leave none that could reach it later.
    for (int i = 0; i < 16; ++i)
      rt::Prefabs::Register(TemplateName(i), [](rt::Transform*) { return nullptr; });
    // The destructor body runs before the members are destroyed, so the static level reference is
    // dropped while the runtime in w still exists.
    ResetStatics();
  }

  static void ResetStatics() {
    EnemyCounter::Initialize(0);
    main::level::LevelsManager::gameLevel = {};
    main::level::LevelsManager::isLevelLoaded = false;
    main::level::LevelsManager::allowADSOnLevel = false;
    input::ControllerInputs::s_EnableInputs = false;
    // Progress fills a single environment container, so the variant has to name the first one.
    GameSettings::environmentContainerVariant = 0;
    apps::ADSManager::ResetForTests();
    rt::services::EventMetricsSdk::recorder().Clear();
  }

  static std::string TemplateName(int i) { return "test-level-" + std::to_string(i); }

  // Loads (or reloads) the environment scene now.
  void Load() { w.runtime->LoadSceneNow("LevelScene"); }

  main::level::Level* level() const { return main::level::LevelsManager::gameLevel.level.get(); }
  // A level must be loaded first, because level() is dereferenced here and in the calls built on
  // this one.
  std::vector<character::Enemy*> figures() const {
    return level()->GetComponentsInChildren<character::Enemy>(true);
  }
  // Gives the first figure that is not a bad guy, or null when the recipe has no hostages.
  character::Enemy* hostage() const {
    for (auto* e : figures())
      if (!e->badGuy()) return e;
    return nullptr;
  }
  // Returns copies of the parameters of the events with this name, in recorded order. Events
  // without a name are passed over, and a matching one is expected to carry parameters.
  std::vector<rt::Json> Events(const std::string& name) const {
    std::vector<rt::Json> out;
    for (const rt::Json& e : rt::services::EventMetricsSdk::recorder().events())
      if (const rt::Json* n = e.find("event"); n && n->asString() == name)
        out.push_back(*e.find("parameters"));
    return out;
  }

 private:
  // Runs on each load and makes new objects, while the settings, game data and level data come
  // from progress and so carry over a reload.
  void BuildScene() {
    auto* gmGo = rt::GameObject::Create("GameManager");
    gameManager = gmGo->AddComponent<GameManager>();
    gameManager->_levelsData = progress.levelsData;
    gameManager->_settings = progress.settings;
    auto* contents = rt::GameObject::Create("Levels");
    auto* lmGo = rt::GameObject::Create("LevelsManager");
    levelsManager = lmGo->AddComponent<main::level::LevelsManager>();
    levelsManager->_settings = progress.settings;
    levelsManager->_gameData = progress.gameData;
    levelsManager->_levelData = progress.levelsData;
    levelsManager->_levelsContents = contents->transform();
    // The count is that of the current environment, so moving the saved place before Load changes
    // how many templates are listed.
    int count = progress.settings->environmenet().totalLevels;
    for (int i = 0; i < count; ++i) levelsManager->_levels.emplace_back(TemplateName(i));
    levelsManager->_sceneContainer.gameManager = gameManager;
    levelsManager->_ADSVariant3 = ads;
  }

  rt::GameObject* BuildLevel(rt::Transform* parent) {
    auto* root = rt::GameObject::Create("Level", parent);
    root->AddComponent<main::level::Level>()->_settings = recipe.settings;
    // With two hostiles and one hostage, indexes 0 and 1 become enemies at x 0 and 2, and index 2
    // a hostage at x 4.
    for (int i = 0; i < recipe.hostiles + recipe.hostages; ++i) {
      bool bad = i < recipe.hostiles;
      auto* go = rt::GameObject::Create(bad ? "Enemy" : "Hostage", root->transform());
      go->transform()->SetPosition({static_cast<float>(i) * 2.0f, 0, 5});
      auto* enemy = go->AddComponent<character::Enemy>();
      enemy->SetBadGuy(bad);
      auto* body = rt::GameObject::Create("Body", go->transform());
      body->SetLayer(6);
      // Half of the capsule height of 1.8, so the capsule reaches from the figure's feet at y 0 up
      // to 1.8.
      body->transform()->SetLocalPosition({0, 0.9f, 0});
      auto* rb = body->AddComponent<rt::Rigidbody>();
      // Kinematic and without gravity, the body stays where it is put.
      rb->SetIsKinematic(true);
      rb->SetUseGravity(false);
      auto* capsule = body->AddComponent<rt::CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.8f);
      capsule->SetIsTrigger(true);
      auto* interaction = body->AddComponent<EnemyInteraction>();
      // The collider sits on the child object, so the interaction needs this link to reach the
      // enemy on the parent.
      interaction->_enemy = enemy;
      interaction->_bodyPart = "Body";
    }
    return root;
  }
};

}  // namespace ragshot::test
