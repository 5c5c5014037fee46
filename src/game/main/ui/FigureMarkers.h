#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::character {
class Enemy;
}
namespace ragshot::rt {
class GameObject;
class RectTransform;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

// Marks over the figures of the level, so a threat reads before it strikes: a "!" over a bad
// guy who has noticed the player (looking up, running, shooting), and a hostage tag over each
// hostage still standing. The marks follow the figures on screen and go when they fall.
class FigureMarkers : public rt::Component {
 public:
  void LateUpdate() override;

  rt::RectTransform* _layer = nullptr;       // where the marks go (screen-sized)
  rt::GameObject* _alertTemplate = nullptr;  // inactive templates
  rt::GameObject* _hostageTemplate = nullptr;
  float _headHeight = 2.15f;  // world units above a figure's feet
  int _rescanFrames = 30;     // how often the figures are looked up again

  int visibleCount() const;

 private:
  struct Mark {
    rt::Ref<character::Enemy> figure;
    rt::Ref<rt::GameObject> alert;
    rt::Ref<rt::GameObject> hostage;
    bool wasAlert = false;
  };
  void Rescan();
  rt::GameObject* Make(rt::GameObject* tmpl);

  std::vector<Mark> marks_;
  int frames_ = 0;
};

}  // namespace ragshot::main::ui
