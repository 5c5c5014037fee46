#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::main::ui {

// One slot of the level strip: a mark for a completed level and one for the current level.
class LevelInfoUI : public rt::Component {
 public:
  rt::Ref<rt::GameObject> previousObject;
  rt::Ref<rt::GameObject> currentObject;
};

}  // namespace ragshot::main::ui
