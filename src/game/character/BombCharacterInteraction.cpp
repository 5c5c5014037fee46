/*
 * Forwards trigger contacts to the linked passenger's OnTouch, which picks the response by layer.
 */
#include "game/character/BombCharacterInteraction.h"

#include "game/character/BombCharacter.h"

namespace ragshot {

void BombCharacterInteraction::OnTriggerEnter(rt::Collider* other) {
  if (BombCharacter* passenger = _bombCharacter.get()) passenger->OnTouch(other);
}

}  // namespace ragshot
