#pragma once

#include <functional>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot::input {

// Where a finger that is aiming can go to call the shot off (the aim view's cancel button and
// the strip along the bottom of the screen). The aim view registers it while it shows; the
// player asks it on release, so letting go there never fires.
class CancelZone {
 public:
  using Contains = std::function<bool(const rt::Vector3& screen)>;
  using Cancel = std::function<void()>;

  static void Set(const rt::Object* owner, Contains contains, Cancel cancel);
  // Forgets the zone, if `owner` set it.
  static void Clear(const rt::Object* owner);
  // False when no zone is set (or its owner is gone).
  static bool IsInside(const rt::Vector3& screen);
  // Calls the zone's cancel action; false when there is none.
  static bool Invoke();
};

}  // namespace ragshot::input
