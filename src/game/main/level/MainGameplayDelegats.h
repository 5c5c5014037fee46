/*
 * Static events that let the parts of a shot signal each other without holding references. Each is
 * a single instance shared by the whole program, so it outlives any one scene.
 */
#pragma once

#include <string>

#include "runtime/core/Event.h"

namespace ragshot::rt {
class Transform;
}

namespace ragshot {

// Process-wide signals of a shot's life.
class MainGameplayDelegats {
 public:
  static inline rt::Event<bool> onZoom;
  static inline rt::Event<> onShoot;
  static inline rt::Event<rt::Transform*> onShootTarget;
  static inline rt::Event<const std::string&> onChangePose;

  static void InvokeOnZoom(bool state) { onZoom.Invoke(state); }
  static void InvokeShoot() { onShoot.Invoke(); }
  // The transform is passed on unchecked, so listeners must be ready for null.
  static void InvokeOnShootTarget(rt::Transform* targetTransform) {
    onShootTarget.Invoke(targetTransform);
  }
  static void InvokeChangePose(const std::string& poseName) { onChangePose.Invoke(poseName); }
};

}  // namespace ragshot
