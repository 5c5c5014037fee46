#pragma once

#include "runtime/core/Object.h"

namespace ragshot {
class GameManager;
class CameraController;
}  // namespace ragshot
namespace ragshot::rt {
class GraphicRaycaster;
class Image;
}  // namespace ragshot::rt

namespace ragshot::main::level {

// The scene references handed to a loaded level.
struct SceneContainer {
  GameManager* gameManager = nullptr;
  rt::GraphicRaycaster* graphicRaycaster = nullptr;
  rt::Image* targetImage = nullptr;
  CameraController* cameraController = nullptr;
};

}  // namespace ragshot::main::level
