#pragma once

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/character/Character.h"
#include "runtime/core/Event.h"
#include "runtime/core/Object.h"

namespace ragshot::rt {
class Animator;
class Transform;
}  // namespace ragshot::rt
namespace ragshot::metagame {
class GameStatistics;
}

namespace ragshot {

class HealthBar;

// The boss of a boss level: one large figure with several hit points. Each strike plays the
// struck part's reaction and may send it jumping to its next spot; the last one drops it.
class BossEnemy : public character::Character {
 public:
  static constexpr int kStatisticBosses = 3;  // mission counter of bosses beaten
  static constexpr float kJumpDelay = 2;      // game seconds from the hit to the jump
  static constexpr float kJumpWindUp = 1.15f;
  static constexpr float kJumpHeight = 10;
  static constexpr float kJumpDuration = 3;
  static constexpr const char* kJumpState = "Jump";

  // Raised when one hit point is left.
  static inline rt::Event<> onOneHP;

  void Start() override;
  void OnHit(const std::string& name);

  int currentHealth() const { return _currentHealth; }
  bool isDead() const { return _currentHealth <= 0; }
  bool isJumping() const { return isRB && _currentHealth > 0; }
  // A jump is on its way or under way.
  bool isJumpPending() const { return jumpsPending_ > 0; }
  size_t jumpsLeft() const { return _jumpQueue.size(); }

  // Designer values.
  rt::Ref<rt::Animator> _animator;
  int _healthPoints = 3;
  rt::Ref<HealthBar> _healthBar;
  std::shared_ptr<metagame::GameStatistics> _gameStatistics;
  std::vector<rt::Ref<rt::Transform>> _jumpPoints;

 private:
  void Play(const std::string& state);
  rt::Routine Jump();

  int _currentHealth = 0;
  std::deque<rt::Ref<rt::Transform>> _jumpQueue;
  int jumpsPending_ = 0;
};

}  // namespace ragshot
