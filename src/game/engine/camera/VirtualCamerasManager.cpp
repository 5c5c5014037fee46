/*
 * Keeps a list of views and a separate copy of the live one. Every switch, by tag or by view, ends
 * in Activate, which turns the old camera off before the new one on. The SetFollow and SetLookAt
 * overloads with a tag reach any listed view, live or not; those without a tag reach the live one.
 */
#include "game/engine/camera/VirtualCamerasManager.h"

#include "runtime/vcam/VirtualCamera.h"

namespace ragshot::engine::camera {

void VirtualCamerasManager::AddCameraView(const std::vector<CameraView>& views) {
  _camerasViews.insert(_camerasViews.end(), views.begin(), views.end());
}

void VirtualCamerasManager::AddCameraView(const CameraView& view) { _camerasViews.push_back(view); }

void VirtualCamerasManager::AddCameraViewAndSwitch(const CameraView& view) {
  AddCameraView(view);
  SwitchTo(view);
}

// The pointer leads into the list, so it must not be kept across an added view or Deinitialize.
const CameraView* VirtualCamerasManager::FindCameraView(const std::string& tag) const {
  for (const CameraView& v : _camerasViews)
    if (v.tag() == tag) return &v;
  return nullptr;
}

bool VirtualCamerasManager::SwitchTo(const std::string& tag) {
  const CameraView* found = FindCameraView(tag);
  // Passes a copy, so the live view does not depend on the list, whose elements move when it
  // grows.
  return Activate(found ? std::optional<CameraView>(*found) : std::nullopt);
}

bool VirtualCamerasManager::SwitchTo(const CameraView& view) { return Activate(view); }

bool VirtualCamerasManager::Activate(std::optional<CameraView> view) {
  // Off comes before on: switching to the view that is already live must leave its camera active.
  if (_currentView && _currentView->isEnable()) _currentView->Off();
  _currentView = std::move(view);
  if (!_currentView || !_currentView->isEnable()) return false;
  _currentView->On();
  return true;
}

bool VirtualCamerasManager::SetFollow(rt::Transform* target, const std::string& tag) {
  const CameraView* v = FindCameraView(tag);
  if (!v || !v->isEnable()) return false;
  v->SetFollow(target);
  return true;
}

bool VirtualCamerasManager::SetLookAt(rt::Transform* target, const std::string& tag) {
  const CameraView* v = FindCameraView(tag);
  if (!v || !v->isEnable()) return false;
  v->SetLookAt(target);
  return true;
}

bool VirtualCamerasManager::SetFollow(rt::Transform* target) {
  if (!_currentView || !_currentView->isEnable()) return false;
  _currentView->SetFollow(target);
  return true;
}

bool VirtualCamerasManager::SetLookAt(rt::Transform* target) {
  if (!_currentView || !_currentView->isEnable()) return false;
  _currentView->SetLookAt(target);
  return true;
}

rt::VirtualCamera* VirtualCamerasManager::GetVirtualCamera() const {
  return _currentView ? _currentView->virtualCamera() : nullptr;
}

void VirtualCamerasManager::Deinitialize() {
  _currentView.reset();
  _camerasViews.clear();
}

}  // namespace ragshot::engine::camera
