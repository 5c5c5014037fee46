#include "game/main/ui/ClaimPanel.h"

#include "game/main/ui/ClaimsManager.h"
#include "game/metagame/PlacementSettings.h"
#include "runtime/ui/Button.h"

namespace ragshot::main::ui {

namespace {
// Up to this level a due skin and a due pose are both handed over without asking.
constexpr int kFreeRewardLevel = 25;
}  // namespace

rt::SpritePtr ClaimPanel::sprite() { return _placementInfo ? _placementInfo->sprite : nullptr; }

bool ClaimPanel::AllowShow() {
  if (!_placementInfo && _placementSettings)
    _placementInfo = _placementSettings->GetNextClaimPlacement();
  return _placementInfo != nullptr;
}

void ClaimPanel::Start() {
  if (_placementSettings && !_placementInfo)
    _placementInfo = _placementSettings->GetNextClaimPlacement();
  if (_claimButton) _claimButton->onClick.Subscribe(this, [this] { OnClickClaim(); });
}

void ClaimPanel::Show() {
  const bool skinDue = m_ClaimsManager && m_ClaimsManager->HasSkinToReward();
  if (!skinDue || playerLevel() > kFreeRewardLevel) {
    Panel::Show();
    return;
  }
  Grant();
}

void ClaimPanel::OnClickClaim() {
  Grant();
  Hide();
}

void ClaimPanel::Grant() {
  if (claimed_) return;  // one pose per offer, however often the button is pressed
  claimed_ = true;
  ExecuteClaim();
  if (_placementSettings && _placementInfo) _placementSettings->MakePlacementFound(_placementInfo);
}

}  // namespace ragshot::main::ui
