#pragma once

#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot {
namespace main::level {
class LevelsData;
}
namespace rt {
class Button;
class GameObject;
class Image;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

class MainCanvasManager;

// The aiming view: the aim mark, a cancel button and a replay button. The mark turns red over
// a bad guy and warns over a hostage; dragging onto the cancel button or into the strip along
// the bottom of the screen calls the shot off, and so does letting go there.
class ZoomInPanel : public Panel {
 public:
  enum class AimState { Nothing, Enemy, Hostage };

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Whether a screen point (pixels, origin bottom-left) calls the shot off.
  bool InCancelZone(const rt::Vector3& screen) const;
  AimState aimState() const { return aimState_; }

  MainCanvasManager* _manager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  rt::Button* _cancelButton = nullptr;
  rt::Button* _replayButton = nullptr;
  // The parts of the aim mark that take the colour of what is under it.
  std::vector<rt::Image*> _aimParts;
  rt::GameObject* _hostageWarning = nullptr;  // shown while a hostage is under the mark
  float _cancelStripHeight = 0.08f;           // of the screen height, from the bottom

 private:
  void ShowAimState(AimState state);
  void Cancel();

  AimState aimState_ = AimState::Nothing;
  bool leftZone_ = false;  // the finger has been outside the cancel zone during this drag
  bool cancelled_ = false;
};

}  // namespace ragshot::main::ui
