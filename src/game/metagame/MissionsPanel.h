#pragma once

#include <memory>
#include <vector>

#include "game/core/IPanel.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::rt {
class Button;
class GameObject;
class Transform;
}  // namespace ragshot::rt

namespace ragshot::metagame {

class MissionsManager;
class MissionView;

// The missions screen. It exists in a scene only when some mission could be claimed as the
// scene starts; otherwise it removes its show button and stays off for that scene.
class MissionsPanel : public rt::Component, public IPanel {
 public:
  void Awake() override { Initialize(); }
  void Start() override;
  void OnDestroy() override;

  void Show() override;
  void Hide() override;
  bool isHasClaim() const { return _isHasClaim; }
  bool isInited() const { return _isInited; }
  const std::vector<MissionView*>& missionViews() const { return _missionView; }

  std::shared_ptr<MissionsManager> _missionsManager;
  rt::GameObject* _missionsPanel = nullptr;
  rt::Transform* _missionsViewContents = nullptr;
  rt::Prefab _missionViewPrefab;
  rt::Button* _exitButton = nullptr;
  rt::Ref<rt::Button> _showButton;

 private:
  void Initialize();
  void UpdateCalculation();
  void RemoveScreen();

  std::vector<MissionView*> _missionView;
  bool _isInited = false;
  bool _isHasClaim = false;
  int updateSubscription_ = 0;
};

}  // namespace ragshot::metagame
