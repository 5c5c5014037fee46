/*
 * Builds each playable environment scene in code and registers the builders with the runtime, one
 * scene for each environment in the game settings. BuildEnvironmentScene makes the camera, sun and
 * game manager, then runs the registered hooks on a context struct, and last makes the input
 * system and the levels manager from what the hooks left in it. That order matters: the raycaster
 * and the scene container must be filled before those two objects read them. The hook list is
 * shared by all environment scenes and lasts until Clear, so hooks have to be added before a scene
 * is built.
 */
#include "content/scenes/EnvironmentScene.h"

#include <vector>

#include "content/data/DataAssets.h"
#include "content/data/RewardsAssets.h"
#include "content/levels/LevelFile.h"
#include "content/prefabs/DecorPrefabs.h"
#include "content/scenes/LevelStarter.h"
#include "game/data/AssetDatabase.h"
#include "game/input/InputSystem.h"
#include "game/main/level/GameManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsData.h"
#include "game/main/level/LevelsManager.h"
#include "runtime/app/Runtime.h"
#include "runtime/core/Exceptions.h"
#include "runtime/core/Log.h"
#include "runtime/render/Camera.h"
#include "runtime/render/Light.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/GraphicRaycaster.h"
#include "runtime/ui/RectTransform.h"

namespace ragshot::content {

using data::AssetDatabase;

namespace {
// A function-local static is created on the first call, so a hook can be added at any point of
// start-up without depending on the order in which globals are set up.
std::vector<EnvironmentSceneHooks::Hook>& Hooks() {
  static std::vector<EnvironmentSceneHooks::Hook> hooks;
  return hooks;
}
}  // namespace

void EnvironmentSceneHooks::Add(Hook hook) { Hooks().push_back(std::move(hook)); }
void EnvironmentSceneHooks::Run(EnvironmentScene& scene) {
  // Hooks run in the order they were added, and a later one sees what an earlier one put in the
  // scene. A hook must not call Add or Clear from here, because changing the vector would
  // invalidate this loop.
  for (auto& h : Hooks()) h(scene);
}
void EnvironmentSceneHooks::Clear() { Hooks().clear(); }

namespace {

// The environment's sky, ambient light and fog; its sun; the palette its decor is painted with.
// The render settings were reset when the last scene unloaded, so what the look leaves out is
// the engine's default.
void ApplyLook(const main::level::EnvironmentLook& look, rt::Light* sun) {
  using RS = rt::RenderSettings;
  if (look.skyColor) RS::SetSkyColor(*look.skyColor);
  if (look.skyHorizonColor) RS::SetSkyHorizonColor(*look.skyHorizonColor);
  if (look.skyGroundColor) RS::SetSkyGroundColor(*look.skyGroundColor);
  if (look.ambientSkyColor) RS::SetAmbientSkyColor(*look.ambientSkyColor);
  if (look.ambientEquatorColor) RS::SetAmbientEquatorColor(*look.ambientEquatorColor);
  if (look.ambientGroundColor) RS::SetAmbientGroundColor(*look.ambientGroundColor);
  if (look.ambientIntensity) RS::SetAmbientIntensity(*look.ambientIntensity);
  if (look.fog) RS::SetFog(*look.fog);
  if (look.fogColor) RS::SetFogColor(*look.fogColor);
  // The setter takes both distances at once, so a look that gives only one keeps the current value
  // for the other: with only fogEnd set, the start is read back and passed in unchanged.
  if (look.fogStart || look.fogEnd)
    RS::SetFogDistances(look.fogStart.value_or(RS::fogStartDistance()),
                        look.fogEnd.value_or(RS::fogEndDistance()));
  if (look.shadowDistance) RS::SetShadowDistance(*look.shadowDistance);
  // The sun fields override what the caller has already put on the light; without a rotation the
  // sun keeps the caller's (50, -30, 0).
  if (look.sunRotation) sun->transform()->SetEulerAngles(*look.sunRotation);
  if (look.sunColor) sun->SetColor(*look.sunColor);
  if (look.sunIntensity) sun->SetIntensity(*look.sunIntensity);
  if (look.sunShadowStrength) sun->SetShadowStrength(*look.sunShadowStrength);
  SetDecorLook(look);
}

}  // namespace

void BuildEnvironmentScene(rt::Scene& scene, std::shared_ptr<main::level::LevelContainer> env,
                           const std::vector<std::string>& levelTemplates) {
  auto levelsData = AssetDatabase::Get<main::level::LevelsData>(assets::kLevelsData);
  auto settings = levelsData->_gameSettings;
  auto managerSettings = AssetDatabase::Get<LevelsManagerSettings>(assets::kLevelsManager);

  rt::GameObject* cameraGo = rt::GameObject::Create("Main Camera");
  cameraGo->SetTag("MainCamera");
  cameraGo->transform()->SetPosition({0, 3.2f, -6.5f});
  cameraGo->transform()->SetEulerAngles({12, 0, 0});
  cameraGo->AddComponent<rt::Camera>();

  rt::GameObject* sun = rt::GameObject::Create("Directional Light");
  sun->transform()->SetEulerAngles({50, -30, 0});
  auto* light = sun->AddComponent<rt::Light>(rt::LightType::Directional);
  light->SetShadows(rt::LightShadows::Soft);
  ApplyLook(env->look, light);

  rt::GameObject* gmGo = rt::GameObject::Create("GameManager");
  auto* gameManager = gmGo->AddComponent<GameManager>();
  gameManager->_levelsData = levelsData;
  gameManager->_settings = settings;

  // The context lives on this stack frame, so a hook may fill it but must not keep a reference to
  // it after returning.
  EnvironmentScene ctx;
  ctx.scene = &scene;
  ctx.container = env;
  ctx.sceneContainer.gameManager = gameManager;
  EnvironmentSceneHooks::Run(ctx);
  // A hook that sets the canvas must also set the raycaster, since this whole fallback is skipped
  // as soon as a canvas exists.
  if (!ctx.canvas) {
    // No screens hooked in: a bare canvas for the input's UI test, and a starter.
    ctx.canvas = rt::GameObject::Create("Canvas");
    ctx.canvas->AddComponent<rt::RectTransform>();
    ctx.canvas->AddComponent<rt::Canvas>();
    ctx.sceneContainer.graphicRaycaster = ctx.canvas->AddComponent<rt::GraphicRaycaster>();
    gmGo->AddComponent<LevelStarter>()->gameManager = gameManager;
  }
  rt::GameObject* inputGo = rt::GameObject::Create("InputSystem");
  auto* inputSystem = inputGo->AddComponent<input::InputSystem>();
  inputSystem->_mainGraphicRaycaster = ctx.sceneContainer.graphicRaycaster;
  inputSystem->_passThroughUI = true;
  inputSystem->_smoothDrag = 2;

  rt::GameObject* lmGo = rt::GameObject::Create("LevelsManager");
  rt::GameObject* contents = rt::GameObject::Create("Levels");
  auto* lm = lmGo->AddComponent<main::level::LevelsManager>();
  lm->_settings = settings;
  lm->_placenemtSettings = TryPlacementSettings();
  lm->_gameData = levelsData->_gameData;
  lm->_levelData = levelsData;
  lm->_levelContainer = env;
  lm->_levelsContents = contents->transform();
  for (const std::string& name : levelTemplates) lm->_levels.emplace_back(name);
  // Handed over only now, so the level gets the camera controller, aim mark and raycaster that the
  // hooks supplied.
  lm->_sceneContainer = ctx.sceneContainer;
  lm->_ADSVariant1 = managerSettings->_ADSVariant1;
  lm->_ADSVariant2 = managerSettings->_ADSVariant2;
  lm->_ADSVariant3 = managerSettings->_ADSVariant3;
  ctx.levelsManager = lm;
}

bool RegisterEnvironmentScenes() {
  // A failure part way through returns false but leaves the scenes registered so far in place.
  // Only the runtime's own exception type is caught; others pass to the caller.
  try {
    auto levelsData = AssetDatabase::Get<main::level::LevelsData>(assets::kLevelsData);
    const GameSettings& settings = *levelsData->_gameSettings;
    rt::Runtime& runtime = rt::Runtime::Current();
    for (const auto& variant : settings.m_EnvironmentContainer)
      for (const auto& env : variant.environments) {
        std::vector<std::string> templates = RegisterLevelTemplates(env->levelsFolder);
        // Captured by value, because the builder runs after this loop's variables are gone.
        runtime.RegisterScene(env->sceneName, [env, templates](rt::Scene& scene) {
          BuildEnvironmentScene(scene, env, templates);
        });
      }
    return true;
  } catch (const rt::Exception& e) {
    rt::Log::Error(e.what());
    return false;
  }
}

// Reads the settings afresh on each call, so the answer follows the saved progress. Nothing is
// caught here: a failed read reaches the caller.
std::string CurrentEnvironmentScene() {
  auto levelsData = AssetDatabase::Get<main::level::LevelsData>(assets::kLevelsData);
  return levelsData->gameSettings().environmenet().sceneName;
}

}  // namespace ragshot::content
