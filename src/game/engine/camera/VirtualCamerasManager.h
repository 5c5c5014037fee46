#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/core/CoreInterfaces.h"
#include "game/engine/camera/CameraView.h"

namespace ragshot::engine::camera {

// The tagged views of the running scene and the one that is live. Shared: the scene's
// ControllerVirtualCameras fills it and the camera logic switches through it.
class VirtualCamerasManager : public core::IAsset {
 public:
  void AddCameraView(const std::vector<CameraView>& views);
  void AddCameraView(const CameraView& view);
  void AddCameraViewAndSwitch(const CameraView& view);

  // First view in list order with exactly this tag; null when none.
  const CameraView* FindCameraView(const std::string& tag) const;

  // The previous live view goes off; false (and then no live view, or one without a camera)
  // when the tag names no view or the view has no camera.
  bool SwitchTo(const std::string& tag);
  bool SwitchTo(const CameraView& view);

  // False and no change when the view is missing or has no camera.
  bool SetFollow(rt::Transform* target, const std::string& tag);
  bool SetLookAt(rt::Transform* target, const std::string& tag);
  bool SetFollow(rt::Transform* target);
  bool SetLookAt(rt::Transform* target);

  // The live view's camera; null without a live view or camera.
  rt::VirtualCamera* GetVirtualCamera() const;
  const CameraView* GetCurrentCameraView() const { return _currentView ? &*_currentView : nullptr; }
  const CameraView* currentView() const { return GetCurrentCameraView(); }
  const std::vector<CameraView>& camerasViews() const { return _camerasViews; }

  // Forgets the views and the live one; views stay as they are.
  void Deinitialize();

 private:
  bool Activate(std::optional<CameraView> view);

  std::vector<CameraView> _camerasViews;
  std::optional<CameraView> _currentView;
};

}  // namespace ragshot::engine::camera
