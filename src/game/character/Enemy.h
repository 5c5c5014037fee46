#pragma once

#include "game/character/Dummy.h"

namespace ragshot::character {

// An enemy; one that is not a bad guy is a hostage, and hitting it loses the level.
class Enemy : public Dummy {
 public:
  bool badGuy() const { return _badGuy; }
  void SetBadGuy(bool v) { _badGuy = v; }
  // Replaces this placeholder by a randomly chosen enemy type and returns the replacement
  // (this enemy itself when it has no types to choose from).
  virtual Enemy* ReplaceByRandomType() { return this; }

 protected:
  void OnWentDown(const rt::Vector3& velocity) override;
  bool _badGuy = true;
};

}  // namespace ragshot::character
