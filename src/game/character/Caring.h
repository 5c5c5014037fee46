#pragma once

#include <memory>

#include "game/character/EnemyCaring.h"
#include "game/physic/Layers.h"
#include "runtime/core/Object.h"
#include "runtime/core/Vector3.h"
#include "runtime/scene/Component.h"

namespace ragshot::rt {
class Animator;
class GameObject;
class Rigidbody;
}  // namespace ragshot::rt
namespace ragshot::engine {
class AudioPlay;
class CoinsData;
}  // namespace ragshot::engine
namespace ragshot::main {
class GameData;
}

namespace ragshot {

// An item an enemy carries: it flies off when the enemy goes down and pays out (coins for a
// money case, a key for a key) when it vanishes, on landing or after a while.
class Caring : public rt::Component {
 public:
  EnemyCaring caring() const { return _caring; }
  bool isRewarded() const { return _isRewarded; }

  // Leaves the enemy: a free body thrown up and away from `bodyPosition`; vanishes after
  // `_destroyDelay` seconds of game time unless it lands first.
  void MakeFlyAway(const rt::Vector3& bodyPosition);
  // Puff, pay and deactivate after `_disapeareDelay`; once only.
  void MakeDissapeare();

  void OnCollisionEnter(const rt::Collision& collision) override;

  // Designer values.
  EnemyCaring _caring = EnemyCaring::MoneyCase;
  rt::Ref<rt::GameObject> _smoke;
  rt::Ref<rt::Rigidbody> _rigidbody;
  std::shared_ptr<engine::CoinsData> _coinsData;
  std::shared_ptr<main::GameData> _gameData;
  int _coinsInside = 100;
  rt::Ref<engine::AudioPlay> _audioPlay;
  rt::Ref<rt::Animator> _animator;
  float _disapeareDelay = 0.3f;
  float _destroyDelay = 1;

 private:
  rt::Routine DissapeareAfter(float seconds);
  rt::Routine DeactivateAfter(float seconds);
  void StopAnimator();

  bool _isRewarded = false;
};

}  // namespace ragshot
