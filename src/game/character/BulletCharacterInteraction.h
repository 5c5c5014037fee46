#pragma once

#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/scene/Component.h"

namespace ragshot {

class BulletCharacter;

// The trigger on a fired human: sorts what it touches by physics layer.
class BulletCharacterInteraction : public rt::Component {
 public:
  // Slow motion on entering an attention zone.
  static constexpr float kAttentionTimeScale = 0.3f;

  void OnTriggerEnter(rt::Collider* other) override;
  // Starts the special camera (for designer-bound actions).
  void ActivateSpecialCamera();
  // Alerts the live enemies of the level near the human.
  void CheckCharactersAround();

  rt::Ref<BulletCharacter> _bulletCharacter;
};

}  // namespace ragshot
