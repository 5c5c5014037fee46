#pragma once

#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "runtime/core/Object.h"

namespace ragshot {
namespace main::level {
class LevelsData;
}
namespace rt {
class Button;
class GameObject;
class Transform;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

class MainCanvasManager;

// A control that hides while a shot flies, unless it is marked to stay.
struct ButtonInfo {
  bool isIgnored = false;
  rt::Ref<rt::GameObject> button;
  void Show() const;
  void Hide() const;
};

// The normal view of a level: replay, tutorial hint, placement controls. Showing and hiding
// switch its contents, so the panel keeps listening while hidden.
class ZoomOutPanel : public Panel {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  bool activeSelf() const override;
  void Show() override;
  void Hide() override;

  void HideHidingObjects(rt::Transform* target);
  void ShowHidingObjects();

  MainCanvasManager* _mainCanvasManager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  std::vector<ButtonInfo> _hidingGameObjectsOnShoot;
  rt::Transform* _contents = nullptr;
  rt::Ref<rt::GameObject> _tutorials;
  std::vector<rt::Ref<rt::GameObject>> _hidingOnZoom;
  rt::Ref<rt::GameObject> _placementSelectedPanel;
  rt::Ref<rt::GameObject> _placementButton;
  rt::Button* _replayButton = nullptr;
  bool isHided = false;

 private:
  void OnZoomStatue(bool isZoomIn);
  rt::Routine EnableReplayLater();
  int endHitSubscription_ = 0;
  int shootTargetSubscription_ = 0;
  int zoomSubscription_ = 0;
};

}  // namespace ragshot::main::ui
