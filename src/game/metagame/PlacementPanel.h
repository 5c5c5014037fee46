/*
 * Declares the panel that stands between the rows and PlacementSettings. Rows see it as
 * IPlacementPanel, from which they get both containers and the calls to appoint, depose and
 * reorder. The panel holds no hand state itself: it reads that from each row's PlacementInfo, so
 * those objects must live as long as the rows.
 */
#pragma once

#include <memory>
#include <vector>

#include "game/main/ui/Panel.h"
#include "game/metagame/IPlacementPanel.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::engine {
class AudioPlay;
class SenserInfo;
}  // namespace ragshot::engine
namespace ragshot::rt {
class Button;
class GameObject;
}  // namespace ragshot::rt

namespace ragshot::metagame {

class IPlacementView;
class PlacementInfo;
class PlacementSettings;

// The placements screen: a row per found pose, the appointed ones (the hand) in their own
// container. Tapping a row appoints or deposes it.
class PlacementPanel : public main::ui::Panel, public IPlacementPanel {
 public:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  rt::Transform* deposesParent() const override { return _deposesParent; }
  rt::Transform* appointParent() const override { return _appointParent; }
  bool MakeAppoint(PlacementInfo* info) override;
  bool MakeDepose(PlacementInfo* info) override;
  void RefreshSiblings() override;
  void Show() override;
  void Hide() override;
  bool activeSelf() const override;
  // Does nothing for a null info, an id outside views or a pose that already has a row.
  void CreatePlacementView(PlacementInfo* info);

  std::shared_ptr<PlacementSettings> _settings;
  rt::Prefab _productViewPrefab;
  rt::Transform* _appointParent = nullptr;
  rt::Transform* _deposesParent = nullptr;
  rt::Button* _headButton = nullptr;
  rt::Button* _exitButton = nullptr;
  rt::Ref<rt::GameObject> _contents;
  rt::Ref<rt::GameObject> _selectedPanel;
  engine::AudioPlay* _audioPlay = nullptr;
  std::shared_ptr<engine::SenserInfo> _vibrateSencer;
  // Indexed by pose id, with null where no row exists yet.
  std::vector<IPlacementView*> views;

 private:
  void AfterAction(const char* what, PlacementInfo* info);
  void SyncRows();
  // Set in OnEnable and given back in OnDisable.
  int findSubscription_ = 0;
};

}  // namespace ragshot::metagame
