/*
 * Declares a claim offer whose eligibility rests on saved preferences, while two in-memory flags
 * limit each instance to one setup and one claim.
 */
#pragma once

#include <memory>

#include "game/main/ui/ClaimBehaviour.h"

namespace ragshot::engine::store {
class IProduct;
class IStoreContainer;
class Store;
}  // namespace ragshot::engine::store
namespace ragshot::rt {
class Button;
}

namespace ragshot::main::ui {

// The holiday skin (product 3 of the skin store), free once three bonus levels are won.
class RewardedIndependencyDay : public ClaimBehaviour {
 public:
  static constexpr int kProduct = 3;
  static constexpr int kBonusLevels = 3;
  static constexpr const char* kBonusKey = "BonusLevelCompleted";
  static constexpr const char* kRewardedKey = "IsIndependencyRewarded";

  void OnEnable() override;
  rt::SpritePtr sprite() override;
  bool AllowShow() override;
  void Show() override;
  void OnClickClaim();

  std::shared_ptr<engine::store::Store> _store;
  rt::Button* _rewardedButton = nullptr;

 private:
  void Initialize();
  engine::store::IStoreContainer* m_StoreContainer = nullptr;
  // Obtained from _store, and null until Initialize or sprite() looks it up, so it needs a check
  // before use.
  engine::store::IProduct* _product = nullptr;
  bool _isInited = false;
  // Not reset by this class: one claim per instance.
  bool claimed_ = false;
};

}  // namespace ragshot::main::ui
