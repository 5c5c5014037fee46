/*
 * Ties one strip button to one placement. Initialize stores the placement and wires the tap; the
 * tap tells the owning panel to select it and then announces its pose, and the panel answers
 * through Refresh, which moves the mark.
 */
#include "game/main/ui/PlacementSelectView.h"

#include "game/apps/exception/NullReferenceException.h"
#include "game/main/level/MainGameplayDelegats.h"
#include "game/main/ui/PlacementsSelectionPanel.h"
#include "game/metagame/PlacementInfo.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace ragshot::main::ui {

void PlacementSelectView::Initialize(PlacementsSelectionPanel* placementPanel,
                                     metagame::PlacementInfo* info, bool isSelected) {
  _placementPanel = placementPanel;
  info_ = info;
  if (_placementImage && info) _placementImage->SetSprite(info->sprite);
  if (_selectButton)
    _selectButton->onClick.Subscribe(this, [this] {
      OnClick();
      if (_placementPanel) _placementPanel->ExecuteAudio();
    });
  // Announces the pose directly instead of through SelectPlacement, so rebuilding the strip logs
  // no selection event and does not vibrate.
  if (isSelected && info) MainGameplayDelegats::InvokeChangePose(info->animationName);
}

void PlacementSelectView::OnClick() {
  if (!info_) return;
  if (_placementPanel) _placementPanel->SelectPlacement(info_);
  MainGameplayDelegats::InvokeChangePose(info_->animationName);
}

void PlacementSelectView::Refresh(bool isSelected) {
  if (_select) _select->SetActive(isSelected);
  // The selected entry cannot be tapped, so the same pose is not selected and logged twice in a
  // row.
  if (_selectButton) _selectButton->SetInteractable(!isSelected);
}

int PlacementSelectView::CompareTo(const PlacementSelectView* obj) const {
  if (!obj) return 1;
  // Both placements are checked before the comparison, which dereferences this entry's and
  // receives the other's.
  if (!info_) throw apps::exception::NullReferenceException("Info parameter has null value");
  if (!obj->info_) throw rt::ArgumentException("Object is not a PlacementSelectView");
  return info_->CompareTo(obj->info_);
}

}  // namespace ragshot::main::ui
