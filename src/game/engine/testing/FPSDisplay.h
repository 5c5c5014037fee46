#pragma once

#include <string>

#include "runtime/scene/Component.h"

namespace ragshot::engine {

// The frame-time overlay at the top left, drawn once the developer console is activated.
class FPSDisplay : public rt::Component {
 public:
  void Awake() override;
  void Update() override;
  void OnGUI() override;

  // "12.3 ms (81 fps)" for a smoothed frame time in seconds.
  static std::string FormatFrameTime(float seconds);

  float deltaTime = 0;
  int initEnv = 0;
};

}  // namespace ragshot::engine
