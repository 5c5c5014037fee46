/*
 * Loads the data the reward screens need, builds those whose data and parent exist, and connects
 * them to the normal view and to each other. Missing data costs only the screens that depend on
 * it. Pieces on the normal view are entered in its hiding lists, and the offers are gathered into
 * lists for the rate-us offer and the input blocker, so the offers must be built first.
 */
#include "content/ui/RewardsLayout.h"

#include <exception>
#include <memory>
#include <string>

#include "content/data/DataAssets.h"
#include "content/data/RewardsAssets.h"
#include "content/ui/OffersLayout.h"
#include "content/ui/PlacementsLayout.h"
#include "content/ui/SmallScreensLayout.h"
#include "game/data/AssetDatabase.h"
#include "game/engine/SenserInfo.h"
#include "game/main/GameData.h"
#include "game/main/level/LevelsData.h"
#include "game/main/ui/ClaimPanel.h"
#include "game/main/ui/ClaimsManager.h"
#include "game/main/ui/KeyPrizePanel.h"
#include "game/main/ui/LevelsProgress.h"
#include "game/main/ui/OfferInputBlocker.h"
#include "game/main/ui/RateUsOffer.h"
#include "game/main/ui/RateUsPanel.h"
#include "game/main/ui/RewardedIndependencyDay.h"
#include "game/main/ui/RewardedPanel.h"
#include "game/main/ui/SettingsView.h"
#include "game/main/ui/UIDisabler.h"
#include "game/main/ui/ZoomOutPanel.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/core/Log.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Button.h"

namespace ragshot::content {

using data::AssetDatabase;

namespace {

// Turns a failed load into a logged error and a null pointer, so callers must test the result or
// pass it to something that accepts null. Only exceptions derived from std::exception are caught.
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
  auto levelsData = Optional<main::level::LevelsData>(assets::kLevelsData);
  // Game data and settings are reached through the levels data, so losing that asset also drops
  // the level strip and the key popup.
  auto gameData = levelsData ? levelsData->_gameData : nullptr;
  auto settings = levelsData ? levelsData->_gameSettings : nullptr;
  // With no normal view this is null and everything placed on it is skipped, while the offers and
  // the rate-us panel are still built on the canvas.
  rt::Transform* contents = normal ? normal->_contents : nullptr;

  if (contents && levelsData) {
    // Gone at the first aim, with the tutorial hint, so the health bar has the room.
    auto* strip = ui::BuildLevelStrip(contents, settings, levelsData);
    normal->_hidingOnZoom.emplace_back(strip->gameObject());
  }
  if (placements && contents) {
    ui::PlacementsUi poses = ui::BuildPlacements(canvas, contents, placements, sound, vibration);
    normal->_placementSelectedPanel = poses.strip;
    normal->_placementButton = poses.headButton;
    normal->_hidingGameObjectsOnShoot.push_back({false, poses.strip});
    normal->_hidingGameObjectsOnShoot.push_back({false, poses.headButton});
  }
  if (contents) {
    main::ui::SettingsView* settingsView = ui::BuildSettings(canvas, contents, sound, vibration);
    // Only the opening button is listed, as it is the part that lives on the normal view.
    normal->_hidingGameObjectsOnShoot.push_back(
        {false, settingsView->_showingButton->gameObject()});
  }
  if (gameData) ui::BuildFoundKey(canvas, gameData);

  main::ui::ClaimsManager* claims = ui::BuildOffers(canvas);
  main::ui::RateUsPanel* rateUs = ui::BuildRateUs(canvas);
  auto* offer = canvas->gameObject()->AddComponent<main::ui::RateUsOffer>();
  offer->_rateUsPanel = rateUs;
  offer->_levelsData = levelsData;
  // The list's common base type lets panels of different classes share one loop. An offer left out
  // for missing data is null here and is not added.
  for (main::ui::Panel* p : std::initializer_list<main::ui::Panel*>{
           claims->_claimPanel, claims->_rewardedSkinPanel, claims->_rewardedShapePanel,
           claims->_keyPrizePanel, claims->_claimIndependencyDay})
    if (p) offer->_otherOffers.push_back(p);
  auto* blocker = canvas->gameObject()->AddComponent<main::ui::OfferInputBlocker>();
  // Copied after the loop so the list is complete. The rate-us panel is added only for the
  // blocker; in the offer's own list it would count as one of the others.
  blocker->_offers = offer->_otherOffers;
  blocker->_offers.push_back(rateUs);

  canvas->gameObject()->AddComponent<main::ui::UIDisabler>();
}

}  // namespace ragshot::content
