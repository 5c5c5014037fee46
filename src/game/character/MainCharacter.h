#pragma once

#include "runtime/scene/Component.h"

namespace ragshot {

// The player's aim pivot: turns with the drag and fires on release.
class MainCharacter : public rt::Component {
 public:
  bool _canShoot = true;
  bool isCanceledByButton = false;
};

}  // namespace ragshot
