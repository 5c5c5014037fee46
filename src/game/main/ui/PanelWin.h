#pragma once

#include <memory>

#include "game/core/LiveHandle.h"
#include "game/main/ui/Panel.h"
#include "game/main/ui/ScreenLinks.h"

namespace ragshot {
namespace engine {
class CoinsData;
}
namespace main::level {
class LevelsData;
}
namespace rt {
class Button;
class Text;
class VerticalLayoutGroup;
}  // namespace rt
}  // namespace ragshot

namespace ragshot::main::ui {

class MainCanvasManager;

// The win screen: pays the level's collected coins once, or three times through a video.
class PanelWin : public Panel {
 public:
  void Start() override;
  void OnDestroy() override;
  void Show() override;

  void Claim();
  void ClaimX3();
  // The video's reward: two more payouts, three in all.
  void OnRewardedClaimXMultiple();

  MainCanvasManager* _canvasManager = nullptr;
  std::shared_ptr<level::LevelsData> _levelsData;
  std::shared_ptr<engine::CoinsData> _coinsData;
  rt::Button* _claim = nullptr;
  rt::Button* _claimX3 = nullptr;
  rt::VerticalLayoutGroup* _claimGroup = nullptr;
  core::LiveHandle<INextSkinProgress> _nextSkin;
  rt::Text* _levelRewarded = nullptr;
  rt::Text* _levelBonus = nullptr;

 private:
  rt::Routine ShowClaimLater();
  rt::Routine ClaimRoutine();
  rt::Routine ClaimX3Routine();
  void CompleteNextSkin();
  void SetButtonsEnabled(bool enabled);
  // One way out per screen: a second press (of either button) must not pay again.
  bool claimed_ = false;
};

}  // namespace ragshot::main::ui
