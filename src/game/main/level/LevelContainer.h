#pragma once

#include <string>

#include "game/core/CoreInterfaces.h"

namespace ragshot::main::level {

// One environment: its scene and its list of level templates.
class LevelContainer : public core::IAsset {
 public:
  std::string sceneName;
  std::string groupName;
  int containerId = 0;
  int totalLevels = 0;
  std::string _environmentSprite;
  // Folder of the environment's level files under assets/levels/.
  std::string levelsFolder;

  const std::string& environmentSprite() const { return _environmentSprite; }
};

}  // namespace ragshot::main::level
