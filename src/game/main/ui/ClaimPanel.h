#pragma once

#include <memory>

#include "game/main/ui/ClaimBehaviour.h"

namespace ragshot::metagame {
class PlacementInfo;
class PlacementSettings;
}  // namespace ragshot::metagame
namespace ragshot::rt {
class Button;
}

namespace ragshot::main::ui {

// The free pose earned on the last win: the next pose not found yet.
class ClaimPanel : public ClaimBehaviour {
 public:
  void Start() override;

  rt::SpritePtr sprite() override;
  bool AllowShow() override;
  void Show() override;
  void OnClickClaim();
  metagame::PlacementInfo* placementInfo() const { return _placementInfo; }

  std::shared_ptr<metagame::PlacementSettings> _placementSettings;
  rt::Button* _claimButton = nullptr;

 private:
  void Grant();
  metagame::PlacementInfo* _placementInfo = nullptr;
  bool claimed_ = false;
};

}  // namespace ragshot::main::ui
