/*
 * Turns the trigger contacts of a fired human into game reactions, chosen by the layer of the
 * object touched. OnTriggerEnter is the entry point: it alerts nearby enemies through
 * CheckCharactersAround, then slows time or hands the strike to the BulletCharacter. The methods
 * share that one reference, and when it is null they do nothing.
 */
#include "game/character/BulletCharacterInteraction.h"

#include "game/character/BulletCharacter.h"
#include "game/character/Enemy.h"
#include "game/core/TimeManager.h"
#include "game/main/level/GameSettings.h"
#include "game/main/level/LevelsManager.h"
#include "game/physic/Layers.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot {

namespace {

// These are raw layer indices, so renumbering the physics layers means changing this list too.
bool IsEnvironmentLayer(int layer) {
  switch (layer) {
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 16:
    case 21:
      return true;
    default:
      return false;
  }
}

}  // namespace

void BulletCharacterInteraction::OnTriggerEnter(rt::Collider* other) {
  BulletCharacter* bullet = _bulletCharacter.get();
  if (!bullet || !other || !bullet->isShoted()) return;
  const int layer = other->gameObject()->layer();
  if (layer == physic::Layers::Attention) {
    CheckCharactersAround();
    TimeManager::SetTimeScale(kAttentionTimeScale);
  }
  if (layer == physic::Layers::EnemyPart) {
    // Runs before the strike, while the struck enemy may still be alive and so among those
    // alerted.
    CheckCharactersAround();
    bullet->MakeAttack(other);
    bullet->OnHitEnemy();
    return;
  }
  if (IsEnvironmentLayer(layer)) {
    CheckCharactersAround();
    bullet->OnHitNotEnemy(other);
  }
}

void BulletCharacterInteraction::ActivateSpecialCamera() {
  if (BulletCharacter* bullet = _bulletCharacter.get()) bullet->SpecialCamera();
}

void BulletCharacterInteraction::CheckCharactersAround() {
  main::level::Level* level = main::level::LevelsManager::gameLevel.level.get();
  BulletCharacter* bullet = _bulletCharacter.get();
  if (!level || !bullet) return;
  const float attention =
      bullet->gameSettings() ? bullet->gameSettings()->AttentionDistance() : 4.5f;
  const rt::Vector3 here = bullet->transform()->position();
  for (character::Enemy* enemy : level->Enemys()) {
    if (!rt::IsLive(enemy) || enemy->isDead()) continue;
    const float d = rt::Vector3::Distance(enemy->transform()->position(), here);
    // With an attention distance of 4.5 the outer radius is 11.25: an enemy at 12 is skipped, one
    // at 8 gets the low alert only, and one at 3 gets low and then high.
    if (d >= 2.5f * attention) continue;
    enemy->MakeAttentionLow();
    if (d < attention) enemy->MakeAtentionHigh();
  }
}

}  // namespace ragshot
