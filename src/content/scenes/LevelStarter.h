#pragma once

#include "game/main/level/GameManager.h"
#include "runtime/scene/Component.h"

namespace ragshot::content {

// Starts the level on the scene's first frame. The main canvas takes this job once it is part
// of the scene.
class LevelStarter : public rt::Component {
 public:
  void Start() override {
    if (gameManager) gameManager->MakeStarted();
  }
  GameManager* gameManager = nullptr;
};

}  // namespace ragshot::content
