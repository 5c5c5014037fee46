#include "content/ui/RewardsLayout.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/data/RewardsAssets.h"
#include "content/ui/PlacementsLayout.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/SenserInfo.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot::content {

using data::AssetDatabase;

namespace {

template <class T>
std::shared_ptr<T> Optional(const std::string& name) {
  try {
    return AssetDatabase::Get<T>(name);
  } catch (const std::exception& e) {
    rt::Log::Error(std::string("RewardScreens: ") + e.what());
    return nullptr;
  }
}

}  // namespace

void BuildRewardScreens(rt::Transform* canvas, main::ui::ZoomOutPanel* normal) {
  auto sound = Optional<engine::SenserInfo>(assets::kSoundInfo);
  auto vibration = Optional<engine::SenserInfo>(assets::kVibrationInfo);
  auto placements = TryPlacementSettings();

  if (placements && normal && normal->_contents) {
    ui::PlacementsUi poses =
        ui::BuildPlacements(canvas, normal->_contents, placements, sound, vibration);
    normal->_placementSelectedPanel = poses.strip;
    normal->_placementButton = poses.headButton;
    normal->_hidingGameObjectsOnShoot.push_back({false, poses.strip});
    normal->_hidingGameObjectsOnShoot.push_back({false, poses.headButton});
  }
}

}  // namespace ragshot::content
