#pragma once

#include <memory>
#include <vector>

#include "runtime/scene/Component.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot::engine {
class AudioPlay;
class SenserInfo;
}  // namespace ragshot::engine
namespace ragshot::metagame {
class PlacementInfo;
class PlacementSettings;
}  // namespace ragshot::metagame

namespace ragshot::main::ui {

class PlacementSelectView;

// The strip of appointed poses on the level's normal view, in id order; the marked one is
// what the player fires.
class PlacementsSelectionPanel : public rt::Component {
 public:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SelectPlacement(metagame::PlacementInfo* info);
  void ExecuteAudio();
  const std::vector<PlacementSelectView*>& selectViews() const { return _selectViews; }

  std::shared_ptr<metagame::PlacementSettings> _settings;
  rt::Prefab _selectedViewPrefab;
  rt::Transform* _contents = nullptr;
  engine::AudioPlay* _audioPlay = nullptr;
  std::shared_ptr<engine::SenserInfo> _vibrateSencer;

 private:
  void OnAppoint();
  void OnAppointDespose(metagame::PlacementInfo* info);
  void RefreshAll();

  std::vector<PlacementSelectView*> _selectViews;
  int appointSubscription_ = 0;
  int deposeSubscription_ = 0;
};

}  // namespace ragshot::main::ui
