/*
 * Judges whether shooting a special-event button pays off. Each prop the button would set off is
 * reduced to a simple volume in world space, and the live enemies standing in any of those volumes
 * are counted. Pick compares the counts of the armed buttons that pass the caller's test. Nothing
 * is kept between calls, so each answer follows the enemies and props where they stand now.
 */
#include "app/BotButtons.h"

#include <cmath>
#include <vector>

#include "game/character/Enemy.h"
#include "game/character/SpecialEventButton.h"
#include "game/props/FallingBox.h"
#include "game/props/FerrisWheelTrigger.h"
#include "game/props/FerrysWheel.h"
#include "game/props/Hummer.h"
#include "game/props/IronBall.h"
#include "game/props/SpecialEvent.h"
#include "game/props/Spring.h"
#include "game/props/ThornPlatform.h"
#include "runtime/app/Runtime.h"
#include "runtime/physics/Rigidbody.h"
#include "runtime/scene/GameObject.h"
#include "runtime/scene/Transform.h"

namespace ragshot::app {

namespace {

// Where one prop strikes, as the bot judges it from the props' own parts.
struct Reach {
  // Below is an endless column under the prop, Around an upright cylinder of limited height, Ahead
  // a lane along world z.
  enum class Kind { Below, Around, Ahead } kind = Kind::Around;
  rt::Vector3 at;
  float radius = 1.5f;
};

// Returns false, leaving `out` untouched, when a prop lacks the part that tells where it strikes.
// Types without a branch of their own get a wide circle around their transform.
bool ReachFor(const SpecialEvent* event, Reach& out) {
  if (const auto* box = dynamic_cast<const FallingBox*>(event)) {
    out = {Reach::Kind::Below, box->transform()->position(), 1.3f};
  } else if (const auto* ball = dynamic_cast<const IronBall*>(event)) {
    out = {Reach::Kind::Below, ball->transform()->position(), 1.2f};
  } else if (const auto* hammer = dynamic_cast<const Hummer*>(event)) {
    // The head's place on the arm, turned to the strike.
    const rt::Transform* arm = hammer->_target.get();
    const rt::Transform* head = arm ? arm->Find("Head") : nullptr;
    if (!head) return false;
    // The head's local position goes through the hammer's own transform, not the arm's, so the
    // arm's present pose does not enter the result.
    out = {Reach::Kind::Around, hammer->transform()->TransformPoint(head->localPosition()), 1.6f};
  } else if (const auto* spring = dynamic_cast<const Spring*>(event)) {
    const rt::Transform* to = spring->_destinationPoint.get();
    if (!to) return false;
    out = {Reach::Kind::Around, to->position(), 1.4f};
  } else if (const auto* thorns = dynamic_cast<const ThornPlatform*>(event)) {
    out = {Reach::Kind::Around, thorns->transform()->position(), 1.3f};
  } else if (const auto* trigger = dynamic_cast<const FerrisWheelTrigger*>(event)) {
    const FerrysWheel* wheel = trigger->_ferrysWheel.get();
    // A wheel that was already hit adds no reach, though its trigger may still be listed.
    if (!wheel || wheel->isHit() || !wheel->_target) return false;
    out = {Reach::Kind::Ahead, wheel->_target->position(), 2.0f};
  } else {
    out = {Reach::Kind::Around, event->transform()->position(), 2.5f};
  }
  return true;
}

bool Inside(const Reach& r, const rt::Vector3& feet) {
  const float dx = feet.x - r.at.x, dz = feet.z - r.at.z;
  switch (r.kind) {
    case Reach::Kind::Below:
      return feet.y < r.at.y && dx * dx + dz * dz <= r.radius * r.radius;
    case Reach::Kind::Around:
      // The sphere of twice the radius only limits the height. With radius 1.4, feet on the axis
      // may be 2.8 above or below, at the rim about 2.4.
      return (feet - r.at).sqrMagnitude() <= r.radius * r.radius * 4 &&
             dx * dx + dz * dz <= r.radius * r.radius;
    case Reach::Kind::Ahead:  // a loose wheel rolls off along world +z
      return std::fabs(dx) <= r.radius && dz > 0 && dz < 25;
  }
  return false;
}

}  // namespace

int BotButtons::GroupUnder(const SpecialEventButton* button) {
  std::vector<Reach> reaches;
  for (const auto& entry : button->_executions) {
    const SpecialEvent* event = entry.get();
    Reach r;
    if (event && !event->isExecuted() && ReachFor(event, r)) reaches.push_back(r);
  }
  int bad = 0;
  for (character::Enemy* e : rt::FindObjectsOfType<character::Enemy>()) {
    if (e->isDead()) continue;
    const rt::Vector3 feet = e->transform()->position();
    bool reached = false;
    // Overlapping volumes still count an enemy once.
    for (const Reach& r : reaches) reached = reached || Inside(r, feet);
    if (!reached) continue;
    // One hostage in reach outweighs any number of bad guys: -1 is below Pick's threshold.
    if (!e->badGuy()) return -1;
    ++bad;
  }
  return bad;
}

rt::Vector3 BotButtons::AimPoint(const SpecialEventButton* button) {
  return button->transform()->position() + button->transform()->up() * 0.3f;
}

bool BotButtons::Running() {
  // With three executions, a disarmed button counts as running while its indexer is below 3.
  for (SpecialEventButton* b : rt::FindObjectsOfType<SpecialEventButton>())
    if (!b->isArmed() && b->indexer() < static_cast<int>(b->_executions.size())) return true;
  return false;
}

SpecialEventButton* BotButtons::Pick(const std::function<bool(const rt::Vector3&)>& reachable) {
  SpecialEventButton* best = nullptr;
  // Starting at 1 with a strict comparison demands a group of at least two; on a tie the button
  // found first stays.
  int bestGroup = kGroup - 1;
  for (SpecialEventButton* b : rt::FindObjectsOfType<SpecialEventButton>()) {
    if (!b->isArmed() || !reachable(AimPoint(b))) continue;
    const int group = GroupUnder(b);
    if (group > bestGroup) {
      best = b;
      bestGroup = group;
    }
  }
  return best;
}

}  // namespace ragshot::app
