#pragma once

#include "game/metagame/IPlacementView.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Button;
class Image;
}  // namespace ragshot::rt

namespace ragshot::metagame {

// One row of the placements screen: the pose's icon and its appoint / depose mark. A tap
// moves the pose in or out of the hand.
class PlacementView : public rt::Component, public IPlacementView {
 public:
  void OnDestroy() override;

  rt::GameObject* viewObject() const override { return gameObject(); }
  PlacementInfo* info() const override { return info_; }
  void Initialize(IPlacementPanel* placementPanel, PlacementInfo* info) override;
  // Throws rt::InvalidOperationException for a placement that is not found.
  void OnClickPlace() override;
  void SetAsLastSibling() override;
  void Refresh();

  rt::Button* _placeButton = nullptr;
  rt::Image* _characterImage = nullptr;
  rt::Ref<rt::GameObject> _appointButton;
  rt::Ref<rt::GameObject> _deposeButton;

 private:
  PlacementInfo* info_ = nullptr;
  IPlacementPanel* myPanel_ = nullptr;
  int clickSubscription_ = 0;
};

}  // namespace ragshot::metagame
