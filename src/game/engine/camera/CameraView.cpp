/*
 * Switches a view's virtual camera on or off and aims it, fetching the camera on each call. A view
 * without a camera ignores these calls. They are const because they change the camera, not the
 * view.
 */
#include "game/engine/camera/CameraView.h"

#include "runtime/scene/GameObject.h"
#include "runtime/vcam/VirtualCamera.h"

namespace ragshot::engine::camera {

void CameraView::On() const {
  if (rt::VirtualCamera* cam = virtualCamera()) cam->gameObject()->SetActive(true);
}

void CameraView::Off() const {
  if (rt::VirtualCamera* cam = virtualCamera()) cam->gameObject()->SetActive(false);
}

void CameraView::SetFollow(rt::Transform* target) const {
  if (rt::VirtualCamera* cam = virtualCamera()) cam->SetFollow(target);
}

void CameraView::SetLookAt(rt::Transform* target) const {
  if (rt::VirtualCamera* cam = virtualCamera()) cam->SetLookAt(target);
}

}  // namespace ragshot::engine::camera
