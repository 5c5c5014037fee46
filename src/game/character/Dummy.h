#pragma once

#include "game/character/Character.h"

namespace ragshot::character {

// A figure that stands until something knocks it down.
class Dummy : public Character, public IInteractiveCharacter {
 public:
  bool isDead() const override { return _isDead; }
  void MakeAttack(const rt::Vector3& velocity) override;
  virtual void Initialize() {}

 protected:
  // What going down does beyond the count; figures add their ragdoll here.
  virtual void OnWentDown(const rt::Vector3& /*velocity*/) {}
  bool _isDead = false;
};

}  // namespace ragshot::character
