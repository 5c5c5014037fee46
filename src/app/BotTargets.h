#pragma once

#include <vector>

#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"

namespace ragshot {
class BossEnemy;
class SpecialEventButton;
}  // namespace ragshot
namespace ragshot::character {
class Enemy;
}
namespace ragshot::rt {
class Collider;
}

// What the autoplay bot aims at, read from the game's state: an enemy, the thickest group of
// enemies on bomb levels, or a part of the boss.
namespace ragshot::app::bot_targets {

// Enemies within this distance of each other count as one group for a bomb.
inline constexpr float kGroupRadius = 2.5f;

struct Target {
  rt::Ref<character::Enemy> enemy;  // the enemy, or the heart of the group
  rt::Ref<rt::Collider> bossPart;
  rt::Ref<SpecialEventButton> button;  // pressed by shooting at its face while it is armed
  bool group = false;
};

// The middle of an enemy's aim collider (its chest).
rt::Vector3 AimPoint(character::Enemy* enemy);
// The live hostiles around `enemy` (itself included) and their middle.
std::vector<character::Enemy*> GroupOf(character::Enemy* enemy);
rt::Vector3 GroupCentre(character::Enemy* enemy);
// The live boss of the level, null when none.
BossEnemy* FindBoss();
// The boss's part colliders, the chest first, then the hips, head and limbs.
std::vector<rt::Collider*> BossParts(BossEnemy* boss);
// Where to aim for `target`; false when it is gone or down.
bool PointOf(const Target& target, rt::Vector3& point);

}  // namespace ragshot::app::bot_targets
