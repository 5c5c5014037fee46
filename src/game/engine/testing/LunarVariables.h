#pragma once

#include "game/engine/testing/Variables.h"
#include "runtime/scene/Component.h"

namespace ragshot {
namespace engine {
class CoinsData;
namespace store {
class Store;
}
}  // namespace engine
namespace metagame {
class PlacementSettings;
}
}  // namespace ragshot

namespace ragshot::testing {

// Carried by the console's variables object: "Coins" writes the balance, "Select Skin" grants
// and selects a skin, "Unlock Pose" finds a placement.
class LunarVariables : public rt::Component {
 public:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  void OnCoinsUpdated();
  void OnStoreUpdated();
  // Throws rt::ArgumentOutOfRangeException for an id outside the placements.
  void UnlockPose();
  // Opens the ad service's own mediation debugger (the console's action button).
  void ShowMediationDebugger();

  engine::CoinsData* _coinsData = nullptr;
  engine::store::Store* _store = nullptr;
  metagame::PlacementSettings* _placementSettings = nullptr;

 private:
  engine::testing::Variables::Subscription _coins, _skin, _pose;
};

}  // namespace ragshot::testing
