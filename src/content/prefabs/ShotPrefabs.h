#pragma once

#include <vector>

#include "runtime/audio/AudioClip.h"
#include "runtime/core/AnimationCurve.h"

namespace ragshot::rt {
class GameObject;
class Transform;
}  // namespace ragshot::rt
namespace ragshot::character {
class Character;
}

namespace ragshot::content {

struct HumanoidLook;

// Registers the fired human, "BulletCharacter".
void RegisterShotPrefabs();

// The fired human: the humanoid figure (kinematic, in the flying pose) with its BulletCharacter,
// the trigger that sorts what it touches, a hit effect, the flight trail, the vanishing smoke,
// its sounds and its last-shot speed curve.
rt::GameObject* BuildBulletCharacter(rt::Transform* parent);
// The same with another look (the store's skins); null: the fired human's own colours.
rt::GameObject* BuildBulletCharacter(rt::Transform* parent, const HumanoidLook* look);

// The figures' synthesized sounds, made once and shared.
struct ShotSounds {
  std::vector<rt::AudioClipPtr> shoot, hit, death;
  static const ShotSounds& Get();
};

// Gives a figure its sound player (gated by the sound setting) and a CharacterAudio with the
// shared hit, death and shoot sounds; sets `character._audio`.
void AddCharacterAudio(character::Character& character);

// Speed factor over the last shot's flight (0 at firing, 1 at the target).
rt::AnimationCurve LastShootSpeedCurve();

}  // namespace ragshot::content
