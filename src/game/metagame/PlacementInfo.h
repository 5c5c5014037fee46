#pragma once

#include <string>

#include "runtime/ui/Sprite.h"

namespace ragshot::metagame {

// One collectible pose of the fired human: the animator state it plays and its icon, with
// whether the player has found it, holds it in an appointed slot and has it selected.
class PlacementInfo {
 public:
  virtual ~PlacementInfo() = default;

  bool isApointed() const { return appointedId >= 0; }
  // Orders by id; a missing placement compares as smaller (1).
  int CompareTo(const PlacementInfo* obj) const;

  bool isExist = false;
  bool isSelected = false;
  int appointedId = -1;
  int id = 0;
  rt::SpritePtr sprite;
  std::string animationName;
};

// A pose for the bomb levels' passengers; nothing more than a placement.
class PlacementBombInfo : public PlacementInfo {};

}  // namespace ragshot::metagame
