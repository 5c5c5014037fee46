#pragma once

#include <vector>

#include "runtime/core/Color.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class MeshRenderer;
class Light;
}  // namespace ragshot::rt

namespace ragshot::content {

// Drives the demo: a figure that fades to gray and back, a turntable, a title, a button and
// developer-console variables for the sun.
class DemoController : public rt::Component {
 public:
  std::vector<rt::MeshRenderer*> fading;
  rt::Color fadeFrom = rt::Color::Hex(0xd94a3a);
  rt::Light* sun = nullptr;
  rt::Component* turntable = nullptr;

  void Awake() override;
  void Update() override;
  void OnGUI() override;
  void OnDestroy() override;

  int sunYaw = 30;
  int sunPitch = 42;
  bool shadows = true;
  bool spin = false;
  int clicks = 0;
};

}  // namespace ragshot::content
