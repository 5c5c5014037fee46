#pragma once

namespace ragshot::content {

// Hangs the virtual-camera views, the camera controller and (until the screens bring theirs)
// the aim mark on every environment scene.
void RegisterCameraRig();

}  // namespace ragshot::content
