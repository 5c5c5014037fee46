/*
 * Fills the shared manager with the scene's views, makes the default one live, and empties the
 * manager on disable.
 */
#include "game/engine/camera/ControllerVirtualCameras.h"

#include "game/engine/camera/VirtualCamerasManager.h"
#include "runtime/core/Log.h"

namespace ragshot::engine::camera {

void ControllerVirtualCameras::Initialize() {
  if (!_camerasInfo) {
    rt::Log::Error("ControllerVirtualCameras: no virtual cameras manager is set");
    return;
  }
  // Added first, since SwitchTo looks the tag up among the added views.
  _camerasInfo->AddCameraView(_views);
  _camerasInfo->SwitchTo(_defaultSwitch);
}

void ControllerVirtualCameras::OnDisable() {
  if (_camerasInfo) _camerasInfo->Deinitialize();
}

void ControllerVirtualCameras::Validate() {
  for (const CameraView& v : _views) v.Off();
  // With a repeated tag the first view wins, as in FindCameraView.
  for (const CameraView& v : _views)
    if (v.tag() == _defaultSwitch) {
      v.On();
      return;
    }
}

}  // namespace ragshot::engine::camera
