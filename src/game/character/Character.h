#pragma once

#include <vector>

#include "runtime/core/Color.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class MeshRenderer;
class Rigidbody;
}  // namespace ragshot::rt

namespace ragshot {
class CharacterAudio;
}

namespace ragshot::character {

// Something a shot or a prop can knock down.
class IInteractiveCharacter {
 public:
  virtual ~IInteractiveCharacter() = default;
  virtual bool isDead() const = 0;
  virtual void MakeAttack(const rt::Vector3& velocity) = 0;
};

// Base of every physical figure: its bodies stay kinematic (posed by the animator) until the
// figure goes ragdoll, and a dead figure fades to gray.
class Character : public rt::Component {
 public:
  // Every body goes dynamic with gravity and gets the velocity change
  // velocity x velocityCoef x time scale. Once only; later calls do nothing.
  virtual void MakeRagdoll(const rt::Vector3& velocity, float velocityCoef);

  // The main body (element 0 of `_rigidbodies`), null when there is none.
  rt::Rigidbody* _rigidbody() const;
  // The gray-out has finished.
  bool isGray() const { return isGray_; }

  // Designer values.
  std::vector<rt::Ref<rt::Rigidbody>> _rigidbodies;
  rt::Ref<CharacterAudio> _audio;
  rt::Ref<rt::MeshRenderer> _meshRenderer;
  std::vector<rt::Ref<rt::MeshRenderer>> _otherMeshRenderers;
  float _gradientSpeed = 10;
  rt::Color _grayColor = rt::Color::gray();
  bool _isMakableGray = true;

  bool isRB = false;

 protected:
  rt::Routine MakeGray();

 private:
  bool isGray_ = false;
};

}  // namespace ragshot::character
