#pragma once

#include <memory>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::main::level {
class LevelsData;
}
namespace ragshot::rt {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// A finger that shows the drag on the first levels: it presses, slides left and right and lets
// go, over and over in real time, until the first shot of the level.
class DragHint : public rt::Component {
 public:
  void Start() override;
  void OnDestroy() override;
  void Update() override;

  std::shared_ptr<level::LevelsData> _levelsData;
  rt::RectTransform* _finger = nullptr;  // moves; its anchored position is the rest point
  rt::CanvasGroup* _group = nullptr;     // fades the whole hint
  rt::GameObject* _showWith = nullptr;   // the hint shows only while this does (the normal view)
  int _untilLevel = 3;                   // shown up to this player level
  float _period = 2.4f;                  // seconds of one press-drag-release
  float _reach = 190;                    // canvas units to each side

 private:
  int shootSubscription_ = 0;
  float clock_ = 0;
  float restX_ = 0, restY_ = 0;
};

}  // namespace ragshot::main::ui
