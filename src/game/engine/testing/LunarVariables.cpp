/*
 * Connects three console variables to game state: a changed value runs a handler that reads the
 * number back from the console and applies it to the coin balance, the skin store or the
 * placements. Handlers are attached while the component is enabled, and the allowed ranges are set
 * in Start from the sizes of the assigned store and placement settings.
 */
#include "game/engine/testing/LunarVariables.h"

#include "game/engine/CoinsData.h"
#include "game/engine/store/Store.h"
#include "game/metagame/PlacementInfo.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/render/DevConsole.h"
#include "runtime/services/AdMediationSdk.h"

namespace ragshot::testing {

using engine::testing::Variables;

void LunarVariables::OnEnable() {
  // The variables have to be on the console before handlers are attached to them by name.
  Variables::Ensure();
  _coins.Subscribe(Variables::Coins, [this] { OnCoinsUpdated(); });
  _skin.Subscribe(Variables::Skin, [this] { OnStoreUpdated(); });
  _pose.Subscribe(Variables::Pose, [this] { UnlockPose(); });
}

void LunarVariables::Start() {
  rt::DevConsole::SetRange(Variables::Coins, 0, 1000000);
  // With no store assigned the range shrinks to 0..0.
  rt::DevConsole::SetRange(Variables::Skin, 0, _store ? _store->totalProducts() : 0);
  rt::DevConsole::SetRange(Variables::Pose, 0,
                           _placementSettings ? _placementSettings->totalPlacements() : 0);
}

void LunarVariables::OnDisable() {
  _coins.Reset();
  _skin.Reset();
  _pose.Reset();
}

void LunarVariables::OnCoinsUpdated() {
  // Straight to the saved balance: no coin event, labels catch up when they next read it.
  if (_coinsData) _coinsData->SetTotalCoins(rt::DevConsole::GetInt(Variables::Coins));
}

void LunarVariables::OnStoreUpdated() {
  if (!_store) return;
  int id = rt::DevConsole::GetInt(Variables::Skin);
  switch (_store->GetProductState(id)) {
    case engine::store::ProductStatue::ForBuy:
      // Videos still owed are cleared first, so the product is granted and selected with no video
      // price pending.
      if (_store->ProductWithADS(id)) _store->RemoveADSOnProduct(id);
      _store->RewardProduct(id);
      _store->SelectProduct(id);
      break;
    case engine::store::ProductStatue::Bought:
      _store->SelectProduct(id);
      break;
    case engine::store::ProductStatue::Selected:
    case engine::store::ProductStatue::Non:
      break;
  }
}

void LunarVariables::UnlockPose() {
  if (!_placementSettings) return;
  metagame::PlacementInfo* placement =
      _placementSettings->GetPacementInfo(rt::DevConsole::GetInt(Variables::Pose));
  // A placement already found is left alone, so entering the same number twice does nothing more.
  if (!placement->isExist) _placementSettings->MakePlacementFound(placement);
}

void LunarVariables::ShowMediationDebugger() {
  rt::services::AdMediationSdk::ShowMediationDebugger();
}

}  // namespace ragshot::testing
