#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/engine/camera/CameraView.h"
#include "runtime/scene/Component.h"

namespace ragshot::engine::camera {

class VirtualCamerasManager;

// Hands the scene's views to the shared manager while the scene runs.
class ControllerVirtualCameras : public rt::Component, public core::IValidate {
 public:
  void OnEnable() override { Initialize(); }
  void OnDisable() override;
  void Initialize();
  // Design-time: only the default view is left active.
  void Validate() override;

  std::shared_ptr<VirtualCamerasManager> _camerasInfo;
  std::string _defaultSwitch = "Default";
  std::vector<CameraView> _views;
};

}  // namespace ragshot::engine::camera
