#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/character/Dummy.h"
#include "game/character/EnemyCaring.h"
#include "game/character/Task.h"
#include "runtime/audio/AudioClip.h"
#include "runtime/scene/Prefabs.h"

namespace ragshot {
class Caring;
class GameSettings;
}  // namespace ragshot
namespace ragshot::path {
class DOTWeenPathService;
}

namespace ragshot::character {

// An enemy with an attention model: a shot landing near it makes it look up (low attention)
// or run its next route task / shoot at the player (high attention); it calms down after a
// while. A figure that is not a bad guy is a hostage, and knocking it down loses the level.
class Enemy : public Dummy {
 public:
  Enemy();
  ~Enemy() override;

  bool IsBad() const { return _badGuy; }
  bool badGuy() const { return _badGuy; }
  void SetBadGuy(bool v) { _badGuy = v; }

  // Replaces this placeholder by a random type of `_enemysTypes` (never the last entry), which
  // takes over its place, tasks, carried item and walking path; this object is destroyed.
  // Returns the replacement, or this enemy when there is nothing to choose from.
  Enemy* UpdateEnemy();
  void SetTasks(std::vector<Task> tasks, std::shared_ptr<rt::AnimatorController> animationAttention,
                std::shared_ptr<rt::AnimatorController> animationAttentionRun,
                EnemyCaring caringType);

  void MakeAttentionLow();
  void MakeAtentionHigh();

  void MakeAttack(const rt::Vector3& velocity) override;
  // Also stops the route.
  void MakeRagdoll(const rt::Vector3& velocity, float velocityCoef) override;

  void Awake() override;
  void Start() override;

  // Read-only state.
  bool isInCalm() const { return isInCalm_; }
  bool isInCalmHigh() const { return isInCalmHigh_; }
  int taskPointer() const { return _taskPointer; }
  bool isShooting() const { return _shooting.running(); }
  bool isRunning() const;
  EnemyCaring itemType() const { return _itemType; }
  Caring* caringItem() const { return _caringItem.get(); }
  const std::vector<Task>& tasks() const { return _tasks; }
  const std::string& defaultAnimationName() const { return _defaultAnimationName; }
  const rt::Vector3& playerPosition() const { return _playerTransform; }
  // The player-preferences key that records a taken item: name + two spaces + level name.
  std::string SavedKey() const;

  // Designer values.
  bool _badGuy = true;
  float _shootDelay = 4;
  std::vector<Task> _tasks;
  std::shared_ptr<GameSettings> _gameSettings;
  int _typeNumber = 0;
  std::vector<rt::Prefab> _enemysTypes;
  std::shared_ptr<rt::AnimatorController> _atention;
  std::shared_ptr<rt::AnimatorController> _atentionRun;
  float _becameCalmDelay = 5;
  rt::Prefab _pistolBulet;
  EnemyCaring _itemType = EnemyCaring::None;
  std::vector<rt::Ref<Caring>> _caringItems;
  rt::AudioClipPtr _shootSound;

  // Waits between the pistol shots beyond `_shootDelay` (real time).
  static constexpr float kShotRecover = 0.3f;
  static constexpr float kRespondDelay = 1.5f;

 protected:
  // Shows the entry of `_caringItems` for `_itemType` and remembers it.
  void ShowCaringItem();
  void StopRoute();

  rt::Ref<Caring> _caringItem;
  bool isInCalm_ = false;
  bool isInCalmHigh_ = false;
  int _taskPointer = 0;
  std::string _defaultAnimationName;
  rt::RoutineHandle _shooting;
  rt::Vector3 _playerTransform;
  std::unique_ptr<path::DOTWeenPathService> _pathService;

 private:
  enum class Response { Run, StartShooting };
  rt::Routine HighAtentionRespond(Response response);
  void Run();
  void EndRun(size_t task);
  void StartShooting();
  rt::Routine Shooting();
  void MakeShot();
  rt::Routine CameCalmAgain();
  void CrossFade(const std::string& state, float seconds);

  bool goingDown_ = false;
};

}  // namespace ragshot::character
