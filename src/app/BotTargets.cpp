/*
 * Turns the scene's enemies, boss parts and buttons into world points for the bot to aim at. A
 * Target holds references to objects, not a position, and PointOf works the point out again on
 * each call, so the aim follows whatever moves and fails once the target is down.
 */
#include "app/BotTargets.h"

#include <algorithm>

#include "app/BotButtons.h"
#include "game/character/BossEnemy.h"
#include "game/character/BossPart.h"
#include "game/character/Enemy.h"
#include "game/character/EnemyRaycastInteraction.h"
#include "game/character/SpecialEventButton.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Collider.h"
#include "runtime/scene/GameObject.h"

namespace ragshot::app::bot_targets {

rt::Vector3 AimPoint(character::Enemy* enemy) {
  // The aim collider is what the aiming ray must meet; its middle is the chest.
  for (auto* aim : enemy->GetComponentsInChildren<EnemyRaycastInteraction>())
    if (aim->enemy() == enemy)
      if (auto* collider = aim->GetComponent<rt::Collider>()) return collider->bounds().center;
  // With no matching collider, a point 1.2 above the enemy's position stands in for the chest.
  return enemy->transform()->position() + rt::Vector3(0, 1.2f, 0);
}

std::vector<character::Enemy*> GroupOf(character::Enemy* enemy) {
  // A live bad guy is at distance 0 from itself and so joins its own group. A dead enemy or a
  // hostage does not, which can leave the group empty.
  std::vector<character::Enemy*> group;
  if (!enemy) return group;
  const rt::Vector3 here = enemy->transform()->position();
  for (character::Enemy* e : rt::FindObjectsOfType<character::Enemy>())
    if (e->badGuy() && !e->isDead() &&
        rt::Vector3::Distance(e->transform()->position(), here) <= kGroupRadius)
      group.push_back(e);
  return group;
}

rt::Vector3 GroupCentre(character::Enemy* enemy) {
  std::vector<character::Enemy*> group = GroupOf(enemy);
  if (group.empty()) return enemy ? AimPoint(enemy) : rt::Vector3::zero();
  rt::Vector3 sum;
  for (character::Enemy* e : group) sum += AimPoint(e);
  // The mean of the aim points, so the result lies at chest height rather than at the feet.
  return sum / static_cast<float>(group.size());
}

BossEnemy* FindBoss() {
  for (BossEnemy* boss : rt::FindObjectsOfType<BossEnemy>())
    if (!boss->isDead()) return boss;
  return nullptr;
}

std::vector<rt::Collider*> BossParts(BossEnemy* boss) {
  std::vector<std::pair<int, rt::Collider*>> ranked;
  if (!boss) return {};
  for (BossPart* part : boss->GetComponentsInChildren<BossPart>()) {
    auto* collider = part->GetComponent<rt::Collider>();
    if (!collider || collider->isTrigger()) continue;
    const std::string& name = part->gameObject()->name();
    // Parts are told apart by exact object name; other names share rank 3.
    const int rank = name == "Chest" ? 0 : name == "Hips" ? 1 : name == "Head" ? 2 : 3;
    ranked.emplace_back(rank, collider);
  }
  // A stable sort keeps parts of equal rank in the order they were found.
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<rt::Collider*> out;
  for (auto& [rank, collider] : ranked) out.push_back(collider);
  return out;
}

bool PointOf(const Target& target, rt::Vector3& point) {
  // The first reference set decides, in the order button, boss part, enemy. A button that is no
  // longer armed ends the search with false instead of falling back to the others.
  if (SpecialEventButton* button = target.button.get()) {
    if (!button->isArmed()) return false;
    point = BotButtons::AimPoint(button);
    return true;
  }
  if (rt::Collider* part = target.bossPart.get()) {
    BossEnemy* boss = part->GetComponentInParent<BossEnemy>();
    if (!boss || boss->isDead()) return false;
    point = part->bounds().center;
    return true;
  }
  character::Enemy* enemy = target.enemy.get();
  if (!enemy || enemy->isDead()) return false;
  point = target.group ? GroupCentre(enemy) : AimPoint(enemy);
  return true;
}

}  // namespace ragshot::app::bot_targets
