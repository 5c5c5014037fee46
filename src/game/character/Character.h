#pragma once

#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::character {

// Something a shot or a prop can knock down.
class IInteractiveCharacter {
 public:
  virtual ~IInteractiveCharacter() = default;
  virtual bool isDead() const = 0;
  virtual void MakeAttack(const rt::Vector3& velocity) = 0;
};

// Base of every ragdoll figure.
class Character : public rt::Component {
 public:
  bool isRagdoll() const { return _isRagdoll; }

 protected:
  bool _isRagdoll = false;
};

}  // namespace ragshot::character
