/*
 * Links one pose to its row: it shows the icon, offers either the appoint or the depose object,
 * and turns clicks into panel calls. Initialize must supply the panel and info before a click has
 * any effect. The row changes its parent only after the panel reports success, and Refresh then
 * rereads isApointed.
 */
#include "game/metagame/PlacementView.h"

#include "game/metagame/IPlacementPanel.h"
#include "game/metagame/PlacementInfo.h"
#include "runtime/core/Exceptions.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Image.h"

namespace ragshot::metagame {

void PlacementView::Initialize(IPlacementPanel* placementPanel, PlacementInfo* info) {
  myPanel_ = placementPanel;
  info_ = info;
  if (_characterImage && info) _characterImage->SetSprite(info->sprite);
  // A second Initialize changes the pose but must not subscribe again, or one click would act
  // twice.
  if (_placeButton && clickSubscription_ == 0)
    clickSubscription_ = _placeButton->onClick.Subscribe(this, [this] { OnClickPlace(); });
  Refresh();
}

void PlacementView::OnDestroy() {
  if (_placeButton && rt::IsLive(_placeButton))
    _placeButton->onClick.Unsubscribe(clickSubscription_);
  clickSubscription_ = 0;
}

void PlacementView::OnClickPlace() {
  if (!info_ || !myPanel_) return;
  if (!info_->isExist)
    throw rt::InvalidOperationException("The placement is not exist and you try to appoint...");
  if (info_->isApointed()) {
    if (myPanel_->MakeDepose(info_)) {
      transform()->SetParent(myPanel_->deposesParent(), false);
      transform()->SetAsLastSibling();
      Refresh();
    }
  } else if (myPanel_->MakeAppoint(info_)) {
    transform()->SetParent(myPanel_->appointParent(), false);
    Refresh();
    // Needs the new parent first, since sibling order counts within a parent.
    myPanel_->RefreshSiblings();
  }
}

void PlacementView::SetAsLastSibling() { transform()->SetAsLastSibling(); }

void PlacementView::Refresh() {
  const bool appointed = info_ && info_->isApointed();
  if (_appointButton) _appointButton->SetActive(!appointed);
  if (_deposeButton) _deposeButton->SetActive(appointed);
}

}  // namespace ragshot::metagame
