#pragma once

#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot::metagame {
class PlacementInfo;
}
namespace ragshot::rt {
class Button;
class GameObject;
class Image;
}  // namespace ragshot::rt

namespace ragshot::main::ui {

class PlacementsSelectionPanel;

// One pose of the selection strip; a tap makes it the pose that is fired.
class PlacementSelectView : public rt::Component {
 public:
  void Initialize(PlacementsSelectionPanel* placementPanel, metagame::PlacementInfo* info,
                  bool isSelected);
  void OnClick();
  void Refresh(bool isSelected);
  // Orders by the placements' ids; a missing entry compares as smaller (1). Throws
  // rt::ArgumentException when `obj` has no placement and rt::NullReferenceException when this
  // entry has none.
  int CompareTo(const PlacementSelectView* obj) const;
  metagame::PlacementInfo* info() const { return info_; }

  rt::Image* _placementImage = nullptr;
  rt::Button* _selectButton = nullptr;
  rt::Ref<rt::GameObject> _select;

 private:
  metagame::PlacementInfo* info_ = nullptr;
  PlacementsSelectionPanel* _placementPanel = nullptr;
};

}  // namespace ragshot::main::ui
