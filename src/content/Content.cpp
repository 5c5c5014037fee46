/*
 * Runs the registration steps of the content modules in one fixed sequence. The layer matrix goes
 * first, then the data assets, then the templates and the user interface, with the environment and
 * loading scenes last. The bomb and boss steps only store readers and builder functions, which run
 * later when a template or an asset is asked for, so those steps create no objects.
 */
#include "content/Content.h"

#include "content/data/AppsAssets.h"
#include "content/data/DataAssets.h"
#include "content/data/StoreAssets.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/BombPrefabs.h"
#include "content/prefabs/BossPrefabs.h"
#include "content/prefabs/DecorPrefabs.h"
#include "content/prefabs/DesertPrefabs.h"
#include "content/prefabs/DestroyPrefabs.h"
#include "content/prefabs/EnemyPrefabs.h"
#include "content/prefabs/ExecutorPrefabs.h"
#include "content/prefabs/HarborPrefabs.h"
#include "content/prefabs/LayerMatrix.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/prefabs/PlayerPrefabs.h"
#include "content/prefabs/PropPrefabs.h"
#include "content/prefabs/ShotPrefabs.h"
#include "content/prefabs/SkinPrefabs.h"
#include "content/scenes/CameraRig.h"
#include "content/scenes/EnvironmentScene.h"
#include "content/scenes/LoadingScene.h"
#include "content/ui/DevToolsLayout.h"
#include "content/ui/MainCanvasLayout.h"

namespace ragshot::content {

// Bomb and boss builders look up data such as GameStatistics when they run, so the whole list has
// to be through before the first level is built.
void RegisterAll() {
  ApplyLayerMatrix();
  RegisterDataAssets();
  RegisterAppsAssets();
  RegisterStoreAssets();
  RegisterBasicPrefabs();
  RegisterDecorPrefabs();
  RegisterHarborPrefabs();
  RegisterDesertPrefabs();
  RegisterEnemyPrefabs();
  RegisterExecutorPrefabs();
  RegisterPathPrefabs();
  RegisterPlayerPrefabs();
  RegisterPropPrefabs();
  RegisterShotPrefabs();
  RegisterSkinPrefabs();
  RegisterStoreInjector();
  RegisterBombPrefabs();
  RegisterBossPrefabs();
  RegisterDestroyPrefabs();
  RegisterCameraRig();
  RegisterMainCanvas();
  RegisterDevTools();
  RegisterEnvironmentScenes();
  RegisterLoadingScene();
}

}  // namespace ragshot::content
