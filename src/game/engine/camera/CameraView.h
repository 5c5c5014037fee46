#pragma once

#include <string>
#include <utility>

#include "runtime/core/Object.h"
#include "runtime/vcam/VirtualCamera.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot::engine::camera {

// One designer-made framing, named by its tag.
class CameraView {
 public:
  CameraView() = default;
  CameraView(std::string tag, rt::VirtualCamera* virtualCamera)
      : _tag(std::move(tag)), _virtualCamera(virtualCamera) {}

  const std::string& tag() const { return _tag; }
  rt::VirtualCamera* virtualCamera() const { return _virtualCamera.get(); }
  bool isEnable() const { return _virtualCamera.get() != nullptr; }

  // Activate / deactivate the virtual camera's object.
  void On() const;
  void Off() const;
  // Null clears the target.
  void SetFollow(rt::Transform* target) const;
  void SetLookAt(rt::Transform* target) const;

  std::string _tag;
  rt::Ref<rt::VirtualCamera> _virtualCamera;
};

}  // namespace ragshot::engine::camera
