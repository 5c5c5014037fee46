#include "content/Content.h"

#include "content/data/DataAssets.h"
#include "content/prefabs/BasicPrefabs.h"
#include "content/prefabs/PathPrefabs.h"
#include "content/scenes/EnvironmentScene.h"

namespace ragshot::content {

void RegisterAll() {
  RegisterDataAssets();
  RegisterBasicPrefabs();
  RegisterPathPrefabs();
  RegisterEnvironmentScenes();
}

}  // namespace ragshot::content
