/*
 * Interface by which a panel binds a row to one PlacementInfo and later reads it back or reorders
 * the row, so Initialize comes first.
 */
#pragma once

namespace ragshot::rt {
class GameObject;
}

namespace ragshot::metagame {

class IPlacementPanel;
class PlacementInfo;

// One row of the placements screen.
class IPlacementView {
 public:
  virtual ~IPlacementView() = default;
  virtual rt::GameObject* viewObject() const = 0;
  virtual PlacementInfo* info() const = 0;
  virtual void Initialize(IPlacementPanel* placementPanel, PlacementInfo* info) = 0;
  virtual void OnClickPlace() = 0;
  virtual void SetAsLastSibling() = 0;
};

}  // namespace ragshot::metagame
