#pragma once

namespace ragshot::rt {
class Transform;
}

namespace ragshot::metagame {

class PlacementInfo;

// What a placement row needs from the screen that holds it.
class IPlacementPanel {
 public:
  virtual ~IPlacementPanel() = default;
  // The container of the rows that are not appointed.
  virtual rt::Transform* deposesParent() const = 0;
  // The container of the appointed rows.
  virtual rt::Transform* appointParent() const = 0;
  virtual bool MakeAppoint(PlacementInfo* info) = 0;
  virtual bool MakeDepose(PlacementInfo* info) = 0;
  virtual void RefreshSiblings() = 0;
};

}  // namespace ragshot::metagame
