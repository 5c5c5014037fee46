#pragma once

#include <memory>

#include "game/main/ui/ClaimBehaviour.h"

namespace ragshot::engine::store {
class IProduct;
class IStoreContainer;
class Store;
}  // namespace ragshot::engine::store
namespace ragshot::main {
class GameData;
}
namespace ragshot::rt {
class Button;
}

namespace ragshot::main::ui {

// A level-start offer of a store product: free up to level 25 (a due skin is even granted
// without asking), for a rewarded video or declined from level 26 on.
class RewardedPanel : public ClaimBehaviour {
 public:
  static constexpr int kFreeReward = 25;

  void OnEnable() override;
  void OnDestroy() override;

  rt::SpritePtr sprite() override;
  bool AllowShow() override;
  void Show() override;
  // Clears the skin-due flag and restarts the store's next-skin bar: declining counts too.
  void Hide() override;
  void OnClickReward();
  engine::store::IProduct* product() const { return _product; }

  std::shared_ptr<engine::store::Store> _store;
  std::shared_ptr<GameData> _gameData;
  rt::Button* _freeRewardedButton = nullptr;
  rt::Button* _rewardedButton = nullptr;
  rt::Button* _cancelButton = nullptr;

 protected:
  void Initialize();
  // The grant, by the free button or the video's reward.
  void OnRewardRewardSkin();
  // Hands the product over: owned, videos met, selected.
  void GiveProduct();
  std::string storeName() const;

  engine::store::IStoreContainer* m_StoreContainer = nullptr;
  engine::store::IProduct* _product = nullptr;
  bool _isInited = false;
  bool granted_ = false;
};

// The skin of a full next-skin bar, on ordinary levels.
class RewardedSkinPanel : public RewardedPanel {
 public:
  bool AllowShow() override;
};

// The next shape of the shape store, on bomb levels.
class RewardedShapePanel : public RewardedPanel {
 public:
  bool AllowShow() override;
};

}  // namespace ragshot::main::ui
